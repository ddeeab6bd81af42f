#pragma once
// The queue of commands to the PBX. Only its head is in flight: it is repeated every
// 5000 ms until a matching reply arrives, and replies are matched by the fixed text
// positions of the commands (see Commands.h). A frame removes the head it answers and every
// queued query it makes unnecessary, never a queued action; only the head leaving lets the
// next command go at once. Socket-free: the texts go to a CommandChannel.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "pbx/CommandChannel.h"
#include "pbx/EventFrame.h"
#include "platform/Clock.h"

namespace pbx {

class CommandQueue {
public:
    static constexpr std::uint32_t kResendMs = 5000;
    static constexpr std::size_t kMaxLastDialled = 31;

    // What the pre-screen decided about a frame.
    enum class Screen {
        Continue,     // go on with the matching
        WaveThrough,  // dispatch without matching
        Matched,      // the awaited reply: run the matching, then dispatch whatever it says
        Discard,      // a late reply to an earlier attempt
    };

    explicit CommandQueue(const platform::Clock& clock);

    // Appends a finished command text.
    void push(std::string text);
    // Empties the queue (login, logout, reset, reconnection).
    void clear();
    bool empty() const { return texts_.empty(); }
    std::size_t size() const { return texts_.size(); }
    const std::string& at(std::size_t i) const { return texts_[i]; }
    const std::deque<std::string>& texts() const { return texts_; }

    // True when the head may leave now: not empty and the pacing time has run out.
    bool due() const;
    // When the head is next due (for the caller's next deadline); nothing when empty.
    std::optional<platform::Tick> nextDue() const;

    // The sending step, run once per pass while the PBX answers. Hands the head to the
    // channel when it is due and the channel is free; returns the text handed over.
    std::optional<std::string> sendStep(CommandChannel& channel);

    // Pre-screen of a frame from the PBX's address while the PBX answers.
    Screen preScreen(const EventFrame& frame);
    // The matching: removes the acknowledged head and the swept entries; false means that
    // the frame must not be dispatched (the synchronisation countdown is the caller's).
    bool match(const EventFrame& frame);

    // Set when Login leaves the queue, cleared by the first login reply.
    bool loginPending() const { return loginPending_; }
    void setLoginPending(bool on) { loginPending_ = on; }
    // The number of the last Dial or Redial sent, without a conference marker.
    const std::string& lastDialled() const { return lastDialled_; }
    void clearLastDialled() { lastDialled_.clear(); }

private:
    void recordDialled(std::string_view text);
    void sendAtOnce();
    // Removes the head.
    void popHead();
    // What the head leaving the queue does to the pacing.
    void headLeft();
    // The sweep: true when the frame makes entry `i` unnecessary.
    bool sweeps(std::size_t i, const EventFrame& frame) const;

    const platform::Clock& clock_;
    std::deque<std::string> texts_;
    platform::Tick lastSendTime_;
    bool headSent_ = false;  // the head has left and awaits its reply
    bool loginPending_ = false;
    std::string lastDialled_;
};

// True for the commands after which the PBX sends nothing back.
bool expectsNoReply(std::string_view text);
// True for the commands that only ask for a state (the synchronisation's queries and
// FeatureQuery): a report of that state makes them unnecessary. Everything else is an action.
bool isQuery(std::string_view text);

}  // namespace pbx
