#include "ui/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ui {

bool traceOn()
{
    static const bool on = std::getenv("ROVIZOV_TRACE") != nullptr;
    return on;
}

void trace(std::string_view line)
{
    if (!traceOn()) {
        return;
    }
    // CLOCK_MONOTONIC in microseconds, so that a reader can time the steps from outside.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long us = static_cast<long long>(ts.tv_sec) * 1000000LL + ts.tv_nsec / 1000;
    std::fprintf(stderr, "rovizov-trace %lld %.*s\n", us, static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace ui
