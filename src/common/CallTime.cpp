#include "common/CallTime.h"

#include <chrono>
#include <ctime>
#include <iterator>

#include "common/TaggedFile.h"

namespace common {

namespace {

// The stored order of the fields.
constexpr std::uint16_t CallTime::*kFields[] = {
    &CallTime::year, &CallTime::month,  &CallTime::dayOfWeek, &CallTime::day,
    &CallTime::hour, &CallTime::minute, &CallTime::second,    &CallTime::milliseconds,
};
static_assert(std::size(kFields) * 2 == kCallTimeBytes);

}  // namespace

std::string encodeCallTime(const CallTime& time)
{
    std::string out;
    out.reserve(kCallTimeBytes);
    for (const auto field : kFields) {
        putLe16(out, time.*field);
    }
    return out;
}

CallTime decodeCallTime(std::string_view bytes)
{
    CallTime t;
    if (bytes.size() < kCallTimeBytes) {
        return t;
    }
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        t.*kFields[i] = getLe16(bytes.data() + 2 * i);
    }
    return t;
}

CallTime localNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &secs);
#else
    localtime_r(&secs, &tm);
#endif
    CallTime t;
    t.year = static_cast<std::uint16_t>(tm.tm_year + 1900);
    t.month = static_cast<std::uint16_t>(tm.tm_mon + 1);
    t.dayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    t.day = static_cast<std::uint16_t>(tm.tm_mday);
    t.hour = static_cast<std::uint16_t>(tm.tm_hour);
    t.minute = static_cast<std::uint16_t>(tm.tm_min);
    t.second = static_cast<std::uint16_t>(tm.tm_sec);
    t.milliseconds = static_cast<std::uint16_t>(ms < 0 ? 0 : ms);
    return t;
}

}  // namespace common
