#pragma once
// A stand-in for the update server on loopback: takes one connection and keeps the request.
#include <optional>
#include <string>

#include "platform/Socket.h"

namespace app::test {

class FakeUpdateServer {
public:
    FakeUpdateServer() { listener.open({platform::Ipv4{0x7F000001u}, 0}); }
    std::uint16_t port() const { return listener.localEndpoint().port; }

    // One step: accept, then read what has come.
    void step()
    {
        if (!peer) {
            peer = listener.accept();
            return;
        }
        char buf[512];
        const int n = peer->receive(buf, sizeof buf);
        if (n > 0) {
            request.append(buf, static_cast<std::size_t>(n));
        }
    }
    bool requestComplete() const { return request.find("\r\n\r\n") != std::string::npos; }

    platform::TcpListener listener;
    std::optional<platform::TcpSocket> peer;
    std::string request;
};

}  // namespace app::test
