#pragma once
// Things the exchange does later on its own: parties that answer after a few seconds, group
// calls that give up. Driven by the exchange's clock, so tests move time by hand.
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace pbxsim {

class Scheduler {
public:
    explicit Scheduler(const platform::Clock& clock) : clock_(clock) {}

    void after(std::uint32_t ms, std::function<void()> action);
    // Runs every action that is due; actions scheduled meanwhile wait for the next call.
    void runDue();
    bool empty() const { return items_.empty(); }
    // Milliseconds to the next action, or -1 when nothing is scheduled.
    long msToNext() const;

private:
    struct Item {
        platform::Tick due;
        std::function<void()> action;
    };
    const platform::Clock& clock_;
    std::vector<Item> items_;
};

}  // namespace pbxsim
