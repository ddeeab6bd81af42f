#pragma once
// Resolves one host name to an IPv4 address on a short-lived thread, so that the GUI thread
// never waits for the name service. The caller polls for the result.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Socket.h"

namespace pbx {

class HostResolver {
public:
    enum class Status { Idle, Pending, Resolved, Failed };

    HostResolver() = default;
    // Joins the thread when it has finished; a thread still waiting for the name service is
    // let go (it owns its share of the state), so destruction never blocks.
    ~HostResolver();
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    // Starts resolving `name`. Ignored while a lookup is pending, and for a second after a
    // failed one: the caller retries on every poll, and a name service that fails at once
    // must not get a thread per poll.
    void start(const std::string& name);
    // The current status; Resolved and Failed stay until the next start().
    Status status();
    // The first IPv4 address found, once Resolved.
    std::optional<platform::Ipv4> address();

private:
    struct Shared;
    void finishThread();

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::chrono::steady_clock::time_point startedAt_{};
};

}  // namespace pbx
