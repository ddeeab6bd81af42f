#pragma once
// The way out for event frames, with the faults a test can switch on: drop a share of the
// frames, send each twice, or hold them back for a while. Sending itself is the network's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Socket.h"

namespace pbxsim {

struct Faults {
    double dropShare = 0.0;  // 0..1 of the frames never leave
    bool duplicate = false;
    std::uint32_t delayMs = 0;
};

class Outbox {
public:
    using Send = std::function<void(const std::string& bytes, platform::Endpoint to)>;

    Outbox(const platform::Clock& clock, Send send) : clock_(clock), send_(std::move(send)) {}

    void setFaults(Faults faults) { faults_ = faults; }
    const Faults& faults() const { return faults_; }

    void post(std::string bytes, platform::Endpoint to);
    // Sends the frames whose delay has run out.
    void flushDue();
    long msToNext() const;
    std::size_t sentCount() const { return sent_; }
    std::size_t droppedCount() const { return dropped_; }

private:
    struct Held {
        platform::Tick due;
        std::string bytes;
        platform::Endpoint to;
    };
    void deliver(const std::string& bytes, platform::Endpoint to);

    const platform::Clock& clock_;
    Send send_;
    Faults faults_;
    double dropDebt_ = 0.0;
    std::vector<Held> held_;
    std::size_t sent_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace pbxsim
