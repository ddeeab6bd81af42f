#include "pbx/HostResolver.h"

#include <mutex>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace pbx {

struct HostResolver::Shared {
    std::mutex lock;
    Status status = Status::Idle;
    std::optional<platform::Ipv4> address;
};

std::optional<platform::Ipv4> HostResolver::lookUpHost(const std::string& name)
{
    platform::initSockets();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    std::optional<platform::Ipv4> result;
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr != nullptr) {
            const auto* sa = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            result = platform::Ipv4{ntohl(sa->sin_addr.s_addr)};
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

HostResolver::HostResolver(LookUp lookUp) : lookUp_(std::move(lookUp)) {}

HostResolver::~HostResolver()
{
    finishThread();
}

void HostResolver::finishThread()
{
    if (!thread_.joinable()) {
        return;
    }
    bool pending = false;
    if (shared_) {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        pending = shared_->status == Status::Pending;
    }
    // A lookup can take the name service's whole time-out; the thread keeps its own reference
    // to the shared state, so letting it finish alone is safe and the caller never waits.
    if (pending) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void HostResolver::start(const std::string& name)
{
    if (status() == Status::Pending) {
        return;
    }
    finishThread();
    shared_ = std::make_shared<Shared>();
    shared_->status = Status::Pending;
    // The thread gets its own copy of the look-up: it may outlive this object.
    thread_ = std::thread([state = shared_, lookUp = lookUp_, name] {
        const std::optional<platform::Ipv4> address = lookUp(name);
        const std::lock_guard<std::mutex> guard(state->lock);
        state->address = address;
        state->status = address ? Status::Resolved : Status::Failed;
    });
}

HostResolver::Status HostResolver::status()
{
    if (!shared_) {
        return Status::Idle;
    }
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->status;
}

std::optional<platform::Ipv4> HostResolver::address()
{
    if (!shared_) {
        return std::nullopt;
    }
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->address;
}

}  // namespace pbx
