#include "platform/Socket.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <winsock2.h>
#else
#include <fcntl.h>
#endif

#include <optional>
#include <string>
#include <vector>

using platform::Endpoint;
using platform::Ipv4;
using platform::TcpListener;
using platform::TcpSocket;
using platform::UdpSocket;

namespace {

const Endpoint kLoopbackAnyPort{Ipv4::loopback(), 0};
constexpr int kWaitMs = 2000;  // an upper bound for loopback traffic, never a pace

bool waitFor(int fd)
{
    return platform::waitReadable(&fd, 1, kWaitMs) == 1;
}

// A connected pair over loopback: `client` from startConnect, `server` from the listener.
struct TcpPair {
    TcpListener listener;
    TcpSocket client;
    std::optional<TcpSocket> server;

    bool open()
    {
        if (!listener.open(kLoopbackAnyPort)) {
            return false;
        }
        auto state = client.startConnect(listener.localEndpoint());
        for (int i = 0; i < 100 && state == TcpSocket::ConnectState::InProgress; ++i) {
            waitFor(listener.fd());
            state = client.pollConnect();
        }
        if (state != TcpSocket::ConnectState::Connected || !waitFor(listener.fd())) {
            return false;
        }
        server = listener.accept();
        return server.has_value();
    }
};

// A socket that a program started later would get a copy of.
bool inheritedByChildPrograms(int fd)
{
#ifdef _WIN32
    DWORD flags = 0;
    return !::GetHandleInformation(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd)), &flags) ||
           (flags & HANDLE_FLAG_INHERIT) != 0;
#else
    return (::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0;
#endif
}

}  // namespace

TEST(Ipv4Text, ParsesDottedQuadsOnly)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"127.0.0.1", 0x7F000001u},       {"0.0.0.0", 0u},
        {"255.255.255.255", 0xFFFFFFFFu}, {"127.0.0.256", std::nullopt},
        {"127.0.1", std::nullopt},        {"127.0.0.1.", std::nullopt},
        {"127..0.1", std::nullopt},       {"0127.0.0.1", std::nullopt},
        {" 127.0.0.1", std::nullopt},     {"127.0.0.1 ", std::nullopt},
        {"-127.0.0.1", std::nullopt},     {"", std::nullopt},
        {"localhost", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = platform::parseIpv4(c.text);
        EXPECT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (parsed && c.value) {
            EXPECT_EQ(parsed->value, *c.value) << c.text;
        }
    }
    EXPECT_EQ(platform::formatIpv4(Ipv4{0x7F0A0B0Cu}), "127.10.11.12");
    EXPECT_EQ(platform::formatIpv4(Ipv4::broadcast()), "255.255.255.255");
}

TEST(UdpSocket, DeliversDatagramsAndTellsWhenOneWasCut)
{
    UdpSocket a;
    UdpSocket b;
    ASSERT_TRUE(a.open(kLoopbackAnyPort, {}));
    ASSERT_TRUE(b.open(kLoopbackAnyPort, {}));
    const Endpoint to = b.localEndpoint();
    ASSERT_NE(to.port, 0);

    char buf[8];
    Endpoint from;
    EXPECT_EQ(b.receiveFrom(buf, sizeof buf, from), -1);  // nothing waiting
    EXPECT_FALSE(b.readable());

    ASSERT_EQ(a.sendTo("0123456789", 10, to), 10);
    ASSERT_TRUE(waitFor(b.fd()));
    bool cut = false;
    EXPECT_EQ(b.receiveFrom(buf, sizeof buf, from, &cut), 8);
    EXPECT_TRUE(cut);
    EXPECT_EQ(std::string(buf, 8), "01234567");
    EXPECT_EQ(from, a.localEndpoint());

    ASSERT_EQ(a.sendTo("", 0, to), 0);
    ASSERT_TRUE(waitFor(b.fd()));
    EXPECT_EQ(b.receiveFrom(buf, sizeof buf, from, &cut), 0);  // an empty datagram is not "none"
    EXPECT_FALSE(cut);

    UdpSocket closed;
    EXPECT_EQ(closed.sendTo("x", 1, to), -1);
    EXPECT_EQ(closed.receiveFrom(buf, sizeof buf, from), -1);
}

TEST(TcpSocket, CarriesBytesBothWaysAndSeesTheEnd)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    TcpSocket& server = *pair.server;

    char buf[16];
    EXPECT_EQ(server.receive(buf, sizeof buf), 0);  // nothing yet: not an error, not the end
    ASSERT_EQ(pair.client.send("hello", 5), 5);
    ASSERT_TRUE(waitFor(server.fd()));
    ASSERT_EQ(server.receive(buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");

    pair.client.shutdownSend();
    ASSERT_TRUE(waitFor(server.fd()));
    EXPECT_EQ(server.receive(buf, sizeof buf), TcpSocket::kClosed);
    ASSERT_EQ(server.send("bye", 3), 3);  // the other direction still works
    ASSERT_TRUE(waitFor(pair.client.fd()));
    EXPECT_EQ(pair.client.receive(buf, sizeof buf), 3);
}

TEST(TcpListener, AcceptedSocketsAreNonBlockingAndNotInheritedByChildPrograms)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
#ifdef _WIN32
    // Windows cannot be asked whether a socket blocks: a read with nothing waiting must
    // return at once (a blocking socket would hang here and time the test out).
    char buf[4];
    EXPECT_EQ(pair.server->receive(buf, sizeof buf), 0);
#else
    EXPECT_NE(::fcntl(pair.server->fd(), F_GETFL) & O_NONBLOCK, 0);
#endif
    EXPECT_FALSE(inheritedByChildPrograms(pair.server->fd()));
    EXPECT_FALSE(inheritedByChildPrograms(pair.client.fd()));
    EXPECT_FALSE(inheritedByChildPrograms(pair.listener.fd()));
    EXPECT_FALSE(pair.listener.accept().has_value());  // no second connection waiting
}

TEST(TcpSocket, ARefusedConnectFailsAndANewConnectDropsTheOldConnection)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());

    // A port that was just free: nobody listens there any more.
    Endpoint refused;
    {
        TcpListener gone;
        ASSERT_TRUE(gone.open(kLoopbackAnyPort));
        refused = gone.localEndpoint();
    }
    auto state = pair.client.startConnect(refused);
    for (int i = 0; i < 100 && state == TcpSocket::ConnectState::InProgress; ++i) {
        const int fd = pair.client.fd();
        platform::waitReadable(&fd, 1, 10);
        state = pair.client.pollConnect();
    }
    EXPECT_EQ(state, TcpSocket::ConnectState::Failed);
    EXPECT_FALSE(pair.client.isOpen());
    EXPECT_EQ(pair.client.send("x", 1), -1);

    // The connection the socket held before was closed by the new attempt.
    char buf[4];
    ASSERT_TRUE(waitFor(pair.server->fd()));
    EXPECT_EQ(pair.server->receive(buf, sizeof buf), TcpSocket::kClosed);
}

TEST(WaitReadable, WatchesEveryDescriptorItIsGiven)
{
    std::vector<UdpSocket> sockets(20);
    std::vector<int> fds;
    for (auto& s : sockets) {
        ASSERT_TRUE(s.open(kLoopbackAnyPort, {}));
        fds.push_back(s.fd());
    }
    EXPECT_EQ(platform::waitReadable(fds.data(), fds.size(), 0), 0);
    UdpSocket sender;
    ASSERT_TRUE(sender.open(kLoopbackAnyPort, {}));
    ASSERT_EQ(sender.sendTo("x", 1, sockets.back().localEndpoint()), 1);
    EXPECT_EQ(platform::waitReadable(fds.data(), fds.size(), kWaitMs), 1);
}
