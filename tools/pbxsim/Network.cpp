/*
 * Keeps the simulated exchange's sockets: a UDP socket for discovery requests, a TCP listener for
 * commands, and a UDP socket that event frames leave from. open() must come first. It binds
 * discovery, and then moveTo() binds the listener and the sender on the public address; any
 * failure closes everything again. pollCommands() accepts waiting connections up to a cap and lets
 * serve() read each one until a full request, an overlong buffer, an error or a timeout finishes
 * it, after which the connection is erased. fds() lists every socket for a readiness wait.
 */
#include "Network.h"

#include <algorithm>

#include "Request.h"

namespace pbxsim {

namespace {
constexpr std::string_view kAnswer = "OK\r\n";
}

bool Network::open(platform::Endpoint discovery, platform::Ipv4 publicAddress, std::uint16_t commandPort)
{
    // Closing first means a second open() starts from no sockets at all.
    close();
    if (!discovery_.open(discovery, {.broadcast = false, .reuseAddress = true})) {
        return false;
    }
    // Stored before moveTo(), which falls back to it while the listener is still closed.
    commandPort_ = commandPort;
    if (!moveTo(publicAddress)) {
        close();
        return false;
    }
    return true;
}

bool Network::moveTo(platform::Ipv4 publicAddress)
{
    platform::TcpListener listener;
    platform::UdpSocket sender;
    // On a move the listener keeps the port it already has, which matters when commandPort was 0
    // and the system picked one; only the first open uses commandPort.
    const std::uint16_t port = listener_.isOpen() ? listener_.localEndpoint().port : commandPort_;
    // Both new sockets are opened before any member is replaced, so a failed move leaves the old
    // address in use.
    if (!listener.open({publicAddress, port}) || !sender.open({publicAddress, 0}, {})) {
        return false;
    }
    listener_ = std::move(listener);
    sender_ = std::move(sender);
    publicAddress_ = publicAddress;
    return true;
}

void Network::close()
{
    connections_.clear();
    listener_.close();
    sender_.close();
    discovery_.close();
}

std::optional<platform::Endpoint> Network::receiveDiscovery()
{
    char buf[64];
    platform::Endpoint from;
    // Reads at most 32 datagrams per call and discards anything that is not the single byte 'D'; a
    // negative count from receiveFrom ends the search.
    for (int i = 0; i < 32; ++i) {
        const int n = discovery_.receiveFrom(buf, sizeof buf, from);
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 1 && buf[0] == 'D') {
            return from;
        }
    }
    return std::nullopt;
}

void Network::send(const std::string& bytes, platform::Endpoint to)
{
    sender_.sendTo(bytes.data(), bytes.size(), to);
}

std::vector<Incoming> Network::pollCommands(bool silent)
{
    std::vector<Incoming> out;
    // Accepting stops at kMaxConnections; further peers are left for a later poll, once earlier
    // connections have been erased.
    while (connections_.size() < kMaxConnections) {
        platform::Endpoint peer;
        auto s = listener_.accept(&peer);
        if (!s) {
            break;
        }
        connections_.push_back(Connection{std::move(*s), {}, clock_.now(), peer.address});
    }
    std::erase_if(connections_, [&](Connection& c) { return serve(c, silent, out); });
    return out;
}

bool Network::serve(Connection& c, bool silent, std::vector<Incoming>& out)
{
    char buf[256];
    for (;;) {
        const int n = c.socket.receive(buf, sizeof buf);
        // A count of 0 means nothing more to read for now, so the loop stops and the timeout check
        // below decides.
        if (n == 0) {
            break;
        }
        if (n < 0) {
            return true;  // closed or broken before the request was complete
        }
        c.buffer.append(buf, static_cast<std::size_t>(n));
        if (const auto end = c.buffer.find(kRequestEnd); end != std::string::npos) {
            // One command per connection: whatever follows the first request is ignored.
            if (!silent) {
                out.push_back(Incoming{c.buffer.substr(0, end + kRequestEnd.size()), c.peer});
                c.socket.send(kAnswer.data(), kAnswer.size());
            }
            return true;
        }
        if (c.buffer.size() > kMaxRequest) {
            return true;
        }
    }
    // The request is still incomplete, so the connection is kept until kRequestTimeoutMs has
    // passed since it was accepted.
    return platform::elapsed(clock_.now(), c.since, kRequestTimeoutMs);
}

std::vector<int> Network::fds() const
{
    std::vector<int> fds{discovery_.fd(), listener_.fd()};
    for (const auto& c : connections_) {
        fds.push_back(c.socket.fd());
    }
    return fds;
}

}  // namespace pbxsim
