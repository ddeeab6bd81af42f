/*
 * Passes event frames to the send function with the configured faults applied. post() drops, holds
 * or delivers each frame; flushDue() delivers the held frames whose time has come; deliver() sends
 * one or two copies and counts each one.
 */
#include "Outbox.h"

namespace pbxsim {

void Outbox::post(std::string bytes, platform::Endpoint to)
{
    // The share is dropped evenly rather than at random, so a test knows which frames go.
    dropDebt_ += faults_.dropShare;
    // With dropShare 0.25 the debt reaches 1.0 on every fourth frame, so frames 4, 8, 12 and so on
    // are dropped.
    if (dropDebt_ >= 1.0) {
        dropDebt_ -= 1.0;
        ++dropped_;
        return;
    }
    if (faults_.delayMs > 0) {
        held_.push_back(Held{clock_.now() + faults_.delayMs, std::move(bytes), to});
        return;
    }
    deliver(bytes, to);
}

void Outbox::flushDue()
{
    const platform::Tick now = clock_.now();
    std::vector<Held> keep;
    std::vector<Held> due;
    for (auto& h : held_) {
        (static_cast<std::int32_t>(now - h.due) >= 0 ? due : keep).push_back(std::move(h));
    }
    held_ = std::move(keep);
    for (const auto& h : due) {
        deliver(h.bytes, h.to);
    }
}

// Returns -1 when nothing is held; otherwise returns the smallest remaining delay, with overdue
// frames counted as 0.
long Outbox::msToNext() const
{
    long best = -1;
    for (const auto& h : held_) {
        const auto left = static_cast<std::int32_t>(h.due - clock_.now());
        const long ms = left < 0 ? 0 : left;
        best = best < 0 || ms < best ? ms : best;
    }
    return best;
}

void Outbox::deliver(const std::string& bytes, platform::Endpoint to)
{
    const int copies = faults_.duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        send_(bytes, to);
        ++sent_;
    }
}

}  // namespace pbxsim
