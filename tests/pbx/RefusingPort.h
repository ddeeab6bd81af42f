#pragma once
// A loopback TCP port that refuses every connection and stays ours for the whole test: the
// socket is bound but never listens. A port merely closed again could be taken by a test
// running in parallel, which would then accept the connection meant to fail.
// A test whose server comes and goes listens on the port with listen() and has it refuse
// again with refuse().
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstdint>

#include "platform/Socket.h"

class RefusingPort {
public:
    RefusingPort() { port_ = reserve(0); }

    // 0 when the port could not be reserved.
    std::uint16_t port() const { return port_; }

    // Opens `listener` on the port. Elsewhere the reservation is bound with address reuse and
    // the listener shares the port with it; on Windows a listener shares its port with no
    // one, so the reservation gives way until refuse().
    bool listen(platform::TcpListener& listener)
    {
#ifdef _WIN32
        socket_.reset();
#endif
        return listener.open(platform::Endpoint{platform::Ipv4::loopback(), port_});
    }
    // Closes `listener`: connections to the port are refused again.
    bool refuse(platform::TcpListener& listener)
    {
        listener.close();
#ifdef _WIN32
        return reserve(port_) == port_;
#else
        return true;
#endif
    }

private:
    // Binds the reserving socket to `port` (0: an ephemeral one); the port bound, or 0.
    std::uint16_t reserve(std::uint16_t port)
    {
        platform::initSockets();
        const auto s = ::socket(AF_INET, SOCK_STREAM, 0);
        socket_.reset(static_cast<platform::NativeSocket>(s));
        const int on = 1;
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(port);
        socklen_t len = sizeof sa;
        if (socket_.valid() &&
            ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on) == 0 &&
            ::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) == 0) {
            return ntohs(sa.sin_port);
        }
        socket_.reset();
        return 0;
    }

    platform::SocketHandle socket_;
    std::uint16_t port_ = 0;
};
