#pragma once
// Resolves one host name to an IPv4 address on a short-lived thread, so that the GUI thread
// never waits for the name service. The caller polls for the result.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Socket.h"

namespace pbx {

class HostResolver {
public:
    enum class Status { Idle, Pending, Resolved, Failed };
    // Asks the name service; runs on the resolver's thread. Nothing when the name is unknown.
    using LookUp = std::function<std::optional<platform::Ipv4>(const std::string&)>;

    explicit HostResolver(LookUp lookUp = lookUpHost);
    // Joins the thread when it has finished; a thread still waiting for the name service is
    // let go (it owns its share of the state), so destruction never blocks.
    ~HostResolver();
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    // Starts resolving `name`; ignored while a lookup is pending. The caller paces the
    // attempts after a failure.
    void start(const std::string& name);
    // The current status; Resolved and Failed stay until the next start().
    Status status();
    // The first IPv4 address found, once Resolved.
    std::optional<platform::Ipv4> address();

    // The system's name service (getaddrinfo), first IPv4 address.
    static std::optional<platform::Ipv4> lookUpHost(const std::string& name);

private:
    struct Shared;
    void finishThread();

    LookUp lookUp_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace pbx
