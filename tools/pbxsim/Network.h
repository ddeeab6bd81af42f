#pragma once
// The exchange's sockets: the discovery port, the command port (one request per
// connection, answered and closed) and the socket event frames leave from. The command
// listener and the sending socket sit on the exchange's public address, so moving that
// address moves where the clients see the exchange.
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Socket.h"

namespace pbxsim {

struct Incoming {
    std::string text;
    platform::Ipv4 peer;
};

class Network {
public:
    static constexpr std::size_t kMaxConnections = 64;
    static constexpr std::uint32_t kRequestTimeoutMs = 5000;

    explicit Network(const platform::Clock& clock) : clock_(clock) {}

    bool open(platform::Endpoint discovery, platform::Ipv4 publicAddress, std::uint16_t commandPort);
    // Reopens the command listener and the sending socket on another address, same ports.
    bool moveTo(platform::Ipv4 publicAddress);
    void close();

    // The sender of one waiting discovery request ('D'), or nothing.
    std::optional<platform::Endpoint> receiveDiscovery();
    void send(const std::string& bytes, platform::Endpoint to);
    // Accepts and reads connections; each complete request is returned once, answered and
    // closed. A silent exchange reads and closes without answering or returning anything.
    std::vector<Incoming> pollCommands(bool silent);

    platform::Endpoint discoveryEndpoint() const { return discovery_.localEndpoint(); }
    platform::Endpoint commandEndpoint() const { return listener_.localEndpoint(); }
    platform::Ipv4 publicAddress() const { return publicAddress_; }
    std::vector<int> fds() const;

private:
    struct Connection {
        platform::TcpSocket socket;
        std::string buffer;
        platform::Tick since;
        platform::Ipv4 peer;
    };
    // True when the connection is finished and can be dropped.
    bool serve(Connection& c, bool silent, std::vector<Incoming>& out);

    const platform::Clock& clock_;
    platform::UdpSocket discovery_;
    platform::UdpSocket sender_;
    platform::TcpListener listener_;
    std::vector<Connection> connections_;
    platform::Ipv4 publicAddress_;
    std::uint16_t commandPort_ = 0;
};

}  // namespace pbxsim
