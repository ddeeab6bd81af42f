#pragma once
// One external (city) line M1..M4 as the PBX last reported it.
#include <cstdint>
#include <string>
#include <string_view>

#include "telephony/Linia.h"

namespace telephony {

class LiniaMiejska final : public Linia {
public:
    // Values the PBX sends; 0 means nothing has been received yet.
    enum State : std::int32_t { kUnknown = 0, kFree = 1, kBusy = 2, kOutgoing = 3, kOutOfService = 4 };
    static constexpr std::size_t kMaxNumber = 31;

    explicit LiniaMiejska(std::int32_t index) : Linia(kCity, index) {}

    std::int32_t state() const { return state_; }
    void setState(std::int32_t s) { state_ = s; }
    // The extension (1..16) using this line, 0 = none.
    std::int32_t connectedExtension() const { return connectedExtension_; }
    void setConnectedExtension(std::int32_t n) { connectedExtension_ = n; }
    // The external party's number (caller ID or dialled digits); kept to 31 characters.
    const std::string& number() const { return number_; }
    void setNumber(std::string_view utf8);

    // Back to the state before any report (login and forced logout).
    void reset();

private:
    std::int32_t state_ = kUnknown;
    std::int32_t connectedExtension_ = 0;
    std::string number_;
};

}  // namespace telephony
