#pragma once
// A group call: several extensions rung at once from a programmable button, until one
// answers, all fail, or the exchange gives up.
#include <string>

namespace app {

class GroupCall {
public:
    static constexpr std::size_t kMaxName = 49;

    bool active() const { return active_; }
    // Members whose dial result is still expected.
    int pending() const { return pending_; }
    // The button's label, shown while the group is rung and when it failed.
    const std::string& name() const { return name_; }

    // A group call from a button labelled `name`, no member dialled yet.
    void start(const std::string& name);
    void memberDialled() { ++pending_; }
    // One member could not be rung. True when that was the last one expected: the group
    // call has failed and is over.
    bool memberFailed();
    // The exchange reports a group call it started on its own (a group number dialled):
    // the name is unknown then. A call this client started keeps its button's label.
    void startedByExchange();
    void end() { active_ = false; }
    void reset();

private:
    bool active_ = false;
    int pending_ = 0;
    bool ownName_ = false;
    std::string name_;
};

}  // namespace app
