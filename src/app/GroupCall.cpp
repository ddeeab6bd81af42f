#include "app/GroupCall.h"

#include "common/Utf8.h"

namespace app {

void GroupCall::start(const std::string& name)
{
    active_ = true;
    pending_ = 0;
    ownName_ = true;
    name_ = std::string(common::utf8::truncate(name, kMaxName));
}

bool GroupCall::memberFailed()
{
    // A result for a member that was not counted (the exchange started the group) must not
    // drive the count below 0: the group call would then never end.
    if (pending_ > 0) {
        --pending_;
    }
    if (pending_ > 0) {
        return false;
    }
    active_ = false;
    return true;
}

void GroupCall::startedByExchange()
{
    if (!(active_ && ownName_)) {
        name_.clear();
        ownName_ = false;
    }
    active_ = true;
}

void GroupCall::reset()
{
    *this = GroupCall{};
}

}  // namespace app
