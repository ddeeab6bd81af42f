#include "Scheduler.h"

namespace pbxsim {

void Scheduler::after(std::uint32_t ms, std::function<void()> action)
{
    items_.push_back(Item{clock_.now() + ms, std::move(action)});
}

void Scheduler::runDue()
{
    const platform::Tick now = clock_.now();
    std::vector<std::function<void()>> due;
    for (auto it = items_.begin(); it != items_.end();) {
        // Due when the deadline is not more than half the tick range ahead.
        if (static_cast<std::int32_t>(now - it->due) >= 0) {
            due.push_back(std::move(it->action));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due) {
        action();
    }
}

long Scheduler::msToNext() const
{
    long best = -1;
    const platform::Tick now = clock_.now();
    for (const auto& item : items_) {
        const auto left = static_cast<std::int32_t>(item.due - now);
        const long ms = left < 0 ? 0 : left;
        if (best < 0 || ms < best) {
            best = ms;
        }
    }
    return best;
}

}  // namespace pbxsim
