#pragma once
// Common base of the PBX's lines: which kind of line an object is and where it sits
// among the lines of its kind.
#include <cstdint>

namespace telephony {

class Linia {
public:
    static constexpr std::int32_t kCity = 1;
    static constexpr std::int32_t kInternal = 2;

    Linia(std::int32_t kind, std::int32_t index) : kind_(kind), index_(index) {}
    virtual ~Linia() = default;
    Linia(const Linia&) = delete;
    Linia& operator=(const Linia&) = delete;

    std::int32_t kind() const { return kind_; }
    // 0-based position within its kind (0..3 for city lines, 0..15 for extensions).
    std::int32_t index() const { return index_; }

private:
    std::int32_t kind_;
    std::int32_t index_;
};

}  // namespace telephony
