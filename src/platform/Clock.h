#pragma once
// The one tick source of the program: 32-bit milliseconds that wrap, compared only by
// unsigned difference. Production uses the monotonic clock; tests use FakeClock and
// advance it by hand, so every time-based rule can be tested without waiting.
#include <cstdint>

namespace platform {

using Tick = std::uint32_t;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Tick now() const = 0;
};

// Milliseconds from the system's monotonic clock, truncated to 32 bits.
class MonotonicClock final : public Clock {
public:
    Tick now() const override;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(Tick start = 1000) : now_(start) {}
    Tick now() const override { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }
    void set(Tick t) { now_ = t; }

private:
    Tick now_;
};

// Milliseconds from `since` to `now`, correct across the 32-bit wrap.
inline std::uint32_t ticksSince(Tick now, Tick since)
{
    return static_cast<std::uint32_t>(now - since);
}

// True when at least `ms` milliseconds have passed from `since` to `now`.
inline bool elapsed(Tick now, Tick since, std::uint32_t ms)
{
    return ticksSince(now, since) >= ms;
}

// The process-wide production clock.
const Clock& systemClock();

}  // namespace platform
