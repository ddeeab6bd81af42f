#include "globalbook/StopSignal.h"

namespace globalbook {

void StopSignal::request()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
}

bool StopSignal::requested() const
{
    std::lock_guard lock(mutex_);
    return stop_;
}

bool StopSignal::waitFor(std::chrono::milliseconds duration) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, duration, [this] { return stop_; });
}

}  // namespace globalbook
