#include "pbx/Tcp_conn.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "RefusingPort.h"
#include "platform/Socket.h"

namespace pbx {
namespace {

using platform::Endpoint;
using platform::Ipv4;
using platform::TcpListener;
using platform::TcpSocket;

// Drives the client and the test's server in one loop: one poll per round, waiting at most a
// few milliseconds for a socket to become readable. Bounded, never a sleep.
bool pumpUntil(Tcp_conn& conn, const std::function<bool()>& done, const std::function<void()>& server = {})
{
    for (int round = 0; round < 2000; ++round) {
        conn.poll();
        if (server) {
            server();
        }
        if (done()) {
            return true;
        }
        const int fd = conn.fd();
        if (fd >= 0) {
            platform::waitReadable(&fd, 1, 2);
        }
    }
    return false;
}

// A loopback server that accepts connections and reads what they send.
struct Server {
    Server() { EXPECT_TRUE(listener.open(Endpoint{Ipv4::loopback(), 0})); }
    std::uint16_t port() const { return listener.localEndpoint().port; }
    // Accepts a waiting connection and reads what has arrived on the current one.
    void step()
    {
        if (auto s = listener.accept()) {
            peer = std::move(*s);
            ++accepted;
        }
        if (peer && peer->isOpen()) {
            char buf[256];
            int n = 0;
            while ((n = peer->receive(buf, sizeof buf)) > 0) {
                received.append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    void answerAndClose(const std::string& answer)
    {
        peer->send(answer.data(), answer.size());
        peer->close();
    }

    TcpListener listener;
    std::optional<TcpSocket> peer;
    std::string received;
    int accepted = 0;
};

const std::string kRequest = "CENTR /F00V\r\n\r\n";

TEST(Tcp_conn, EnqueueCutsAtTheFreeSpace)
{
    Tcp_conn conn;
    conn.configure("127.0.0.1", 9);
    EXPECT_EQ(conn.enqueue(std::string(120, 'x').data(), 120), 100);
    EXPECT_EQ(conn.enqueue("y", 1), 0);
    EXPECT_FALSE(conn.nothingToSend());
    conn.configure("127.0.0.1", 9);  // a new peer starts empty
    EXPECT_TRUE(conn.nothingToSend());
}

TEST(Tcp_conn, SendsOneRequestPerConnectionAndKeepsTheAnswer)
{
    Server server;
    Tcp_conn conn;
    conn.configure("127.0.0.1", server.port());
    EXPECT_TRUE(conn.idle());
    conn.enqueue(kRequest.data(), kRequest.size());
    bool answered = false;
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return answered && conn.idle(); },
        [&] {
            server.step();
            if (!answered && server.received == kRequest) {
                server.answerAndClose(answer.substr(0, 25));
                answered = true;
            }
        }));
    EXPECT_EQ(server.accepted, 1);
    EXPECT_TRUE(conn.nothingToSend());

    // take answer: copies 10, keeps the other 15 at the front, tells the count before.
    char out[100] = {};
    EXPECT_EQ(conn.takeAnswer(out, 10), 25);
    EXPECT_EQ(std::string(out, 10), answer.substr(0, 10));
    EXPECT_EQ(conn.takeAnswer(out, sizeof out), 15);
    EXPECT_EQ(std::string(out, 15), answer.substr(10, 15));
    EXPECT_EQ(conn.takeAnswer(out, sizeof out), 0);
}

TEST(Tcp_conn, PeerThatNeverClosesIsLeftByTheNextRequest)
{
    Server server;
    Tcp_conn conn;
    conn.configure("127.0.0.1", server.port());
    conn.enqueue(kRequest.data(), kRequest.size());
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return server.received == kRequest; }, [&] { server.step(); }));
    for (int i = 0; i < 20; ++i) {
        conn.poll();
    }
    EXPECT_EQ(conn.state(), Tcp_conn::State::Awaiting);

    conn.enqueue(kRequest.data(), kRequest.size());
    conn.poll();
    EXPECT_EQ(conn.state(), Tcp_conn::State::Closing);
    conn.poll();
    EXPECT_TRUE(conn.idle());
    server.received.clear();
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return server.received == kRequest; }, [&] { server.step(); }));
    EXPECT_EQ(server.accepted, 2);
}

TEST(Tcp_conn, FullAnswerBufferClosesLaterConnectionsOnceTheRequestIsSent)
{
    Server server;
    Tcp_conn conn;
    conn.configure("127.0.0.1", server.port());
    conn.enqueue(kRequest.data(), kRequest.size());
    bool answered = false;
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return answered && conn.idle(); },
        [&] {
            server.step();
            if (!answered && server.received == kRequest) {
                server.answerAndClose(std::string(150, 'a'));
                answered = true;
            }
        }));
    EXPECT_EQ(conn.answerCount(), 100);  // nothing takes the answers: the buffer stays full

    // The next request still goes out, but its connection is not waited on.
    server.received.clear();
    conn.enqueue(kRequest.data(), kRequest.size());
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return conn.state() == Tcp_conn::State::Awaiting; }, [&] { server.step(); }));
    conn.poll();
    EXPECT_EQ(conn.state(), Tcp_conn::State::Closing);
    conn.poll();
    EXPECT_TRUE(conn.idle());
    ASSERT_TRUE(pumpUntil(
        conn, [&] { return server.received == kRequest; }, [&] { server.step(); }));
    EXPECT_EQ(server.accepted, 2);

    // A new peer address starts with empty buffers.
    conn.configure("127.0.0.1", server.port());
    EXPECT_EQ(conn.answerCount(), 0);
}

TEST(Tcp_conn, ClosedPortKeepsTheRequestAndKeepsTrying)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    Tcp_conn conn;
    conn.configure("127.0.0.1", refusing.port());
    conn.enqueue(kRequest.data(), kRequest.size());
    for (int i = 0; i < 50; ++i) {
        conn.poll();
        EXPECT_EQ(conn.state(), Tcp_conn::State::Connecting);
    }
    EXPECT_FALSE(conn.nothingToSend());
}

TEST(Tcp_conn, HostNameIsResolvedWithoutBlockingThePoll)
{
    Server server;
    Tcp_conn conn;
    conn.configure("localhost", server.port());
    conn.enqueue(kRequest.data(), kRequest.size());
    ASSERT_TRUE(pumpUntil(
        conn,
        [&] {
            // Between polls the server's listener gets its chance to see the connection.
            const int fd = server.listener.fd();
            platform::waitReadable(&fd, 1, 2);
            return server.received == kRequest;
        },
        [&] { server.step(); }));
}

TEST(Tcp_conn, UnparsableNumericHostNeverConnects)
{
    Tcp_conn conn;
    conn.configure("127.0.0.300", 80);
    conn.enqueue(kRequest.data(), kRequest.size());
    for (int i = 0; i < 5; ++i) {
        conn.poll();
    }
    EXPECT_EQ(conn.state(), Tcp_conn::State::Connecting);
    EXPECT_EQ(conn.fd(), -1);
}

}  // namespace
}  // namespace pbx
