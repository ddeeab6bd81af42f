#pragma once
// One internal line (extension 1..16) as the PBX last reported it.
#include <cstdint>

#include "telephony/Linia.h"

namespace telephony {

// A further call waiting on a line: who waits and whether that party is offline.
struct WaitingCall {
    std::int32_t party = 0;  // line reference, 0 = nobody waits
    bool offline = true;

    // The PBX sends a two-digit value: below 50 the party is offline, above 50 it is
    // online and the party is the value less 50 (so 67 is M1 online, 17 M1 offline).
    static WaitingCall fromRaw(std::int32_t raw);
    friend bool operator==(const WaitingCall&, const WaitingCall&) = default;
};

class LiniaWewnetrzna final : public Linia {
public:
    enum State : std::int32_t { kAbsent = 0, kOnHook = 1, kOffHook = 2, kFaulty = 3, kRinging = 4 };
    // Reported by the PBX as another off-hook state; stored as kOffHook with altOffHook set.
    static constexpr std::int32_t kAltOffHook = 5;

    explicit LiniaWewnetrzna(std::int32_t index) : Linia(kInternal, index) {}

    std::int32_t state() const { return state_; }
    // Takes the PBX's value: 5 becomes kOffHook with altOffHook set, anything else clears it.
    void setState(std::int32_t s);
    bool altOffHook() const { return altOffHook_; }
    // Slot (1..32) of the numbering table giving this line's directory number, 0 = none.
    std::int32_t numberSlot() const { return numberSlot_; }
    void setNumberSlot(std::int32_t slot) { numberSlot_ = slot; }
    bool dnd() const { return dnd_; }
    void setDnd(bool on) { dnd_ = on; }
    // Line reference of the party this line talks to, calls or is called by; 0 = none.
    std::int32_t connectedTo() const { return connectedTo_; }
    void setConnectedTo(std::int32_t ref) { connectedTo_ = ref; }

    const WaitingCall& waiting2() const { return waiting2_; }
    const WaitingCall& waiting3() const { return waiting3_; }
    void setWaiting2(std::int32_t raw) { waiting2_ = WaitingCall::fromRaw(raw); }
    void setWaiting3(std::int32_t raw) { waiting3_ = WaitingCall::fromRaw(raw); }

    // The line is not there (not configured or logged off).
    void markAbsent();

private:
    std::int32_t state_ = kAbsent;
    std::int32_t numberSlot_ = 0;
    bool dnd_ = false;
    bool altOffHook_ = false;
    std::int32_t connectedTo_ = 0;
    WaitingCall waiting2_;
    WaitingCall waiting3_;
};

}  // namespace telephony
