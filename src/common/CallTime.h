#pragma once
// A calendar time as the call lists store it: eight 16-bit fields in this order, local time.
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

struct CallTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;      // 1..12
    std::uint16_t dayOfWeek = 0;  // 0 = Sunday
    std::uint16_t day = 0;        // 1..31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    friend bool operator==(const CallTime&, const CallTime&) = default;

    bool sameDate(const CallTime& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }
};

inline constexpr std::size_t kCallTimeBytes = 16;

// The 16 stored bytes: the eight fields, little-endian, in declaration order.
std::string encodeCallTime(const CallTime& time);
// The fields of 16 stored bytes; all zero when `bytes` is shorter.
CallTime decodeCallTime(std::string_view bytes);

// The current local date and time.
CallTime localNow();

}  // namespace common
