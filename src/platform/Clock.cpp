#include "platform/Clock.h"

#include <chrono>

namespace platform {

Tick MonotonicClock::now() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<Tick>(ms.count());
}

const Clock& systemClock()
{
    static const MonotonicClock clock;
    return clock;
}

}  // namespace platform
