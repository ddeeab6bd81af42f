#include "pbx/Tcp_conn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RefusingPort.h"
#include "pbx/HostResolver.h"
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

// Runs a connection the way the program's loop does: one pass per millisecond of a fake clock.
// While a connect is on its way the clock stands still and the loop waits (bounded) for the
// socket, so the times seen are those of the attempts, whatever the machine's speed.
struct Loop {
    // `each(elapsed)` runs before every pass and `after()` after it, until `ms` fake
    // milliseconds have passed or `done()` holds.
    void run(
        std::uint32_t ms, const std::function<void(std::uint32_t)>& each,
        const std::function<void()>& after = [] {}, const std::function<bool()>& done = [] { return false; })
    {
        const platform::Tick start = clock.now();
        for (int round = 0; round < 100000 && platform::ticksSince(clock.now(), start) < ms; ++round) {
            each(platform::ticksSince(clock.now(), start));
            conn.poll();
            after();
            if (done()) {
                return;
            }
            const int fd = conn.fd();
            if (conn.state() == Tcp_conn::State::Connecting && fd >= 0) {
                platform::waitReadable(&fd, 1, 2);
            } else {
                clock.advance(1);
            }
        }
    }
    void request() { conn.enqueue(kRequest.data(), kRequest.size()); }
    // Aims the connection at a loopback port and hands it the request.
    void requestTo(std::uint16_t port)
    {
        conn.configure("127.0.0.1", port);
        request();
    }

    platform::FakeClock clock;
    Tcp_conn conn{clock};
};

// The exchange on a port that otherwise refuses: listens while told to, notes the fake time
// of every connection it accepts and closes each once its request has arrived.
struct OnAndOffServer {
    explicit OnAndOffServer(RefusingPort& p) : port(p) {}
    void listen(bool on)
    {
        if (on && !listener.isOpen()) {
            EXPECT_TRUE(port.listen(listener));
        } else if (!on && listener.isOpen()) {
            EXPECT_TRUE(port.refuse(listener));
        }
    }
    void step(const platform::FakeClock& clock)
    {
        if (auto s = listener.accept()) {
            peer = std::move(*s);
            acceptedAt.push_back(clock.now());
        }
        if (peer && peer->isOpen()) {
            char buf[256];
            int n = 0;
            while ((n = peer->receive(buf, sizeof buf)) > 0) {
                received.append(buf, static_cast<std::size_t>(n));
            }
            if (received.size() >= kRequest.size() * acceptedAt.size()) {
                peer->close();
            }
        }
    }

    RefusingPort& port;
    TcpListener listener;
    std::optional<TcpSocket> peer;
    std::vector<platform::Tick> acceptedAt;
    std::string received;
};

TEST(Tcp_conn, RefusedConnectIsTriedAgainAfterAPauseThatGrowsUntilAConnectionIsMade)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    OnAndOffServer server(refusing);
    Loop loop;
    const platform::Tick start = loop.clock.now();
    loop.requestTo(refusing.port());
    // Refused at 0, 100, 300 and 700 ms; the exchange listens from 1000 ms on and is reached
    // by the attempt at 1500 ms, not before.
    loop.run(
        2000, [&](std::uint32_t t) { server.listen(t >= 1000); }, [&] { server.step(loop.clock); });
    ASSERT_EQ(server.acceptedAt.size(), 1u);
    EXPECT_EQ(server.acceptedAt[0] - start, 1500u);
    EXPECT_EQ(server.received, kRequest);
    EXPECT_TRUE(loop.conn.idle());

    // A connection was made, so the pause starts again from 100 ms: refused at 2000 ms,
    // reached at 2100 ms.
    server.listen(false);
    loop.request();
    loop.run(
        1000, [&](std::uint32_t t) { server.listen(t >= 50); }, [&] { server.step(loop.clock); });
    ASSERT_EQ(server.acceptedAt.size(), 2u);
    EXPECT_EQ(server.acceptedAt[1] - start, 2100u);
    EXPECT_EQ(server.received, kRequest + kRequest);
}

TEST(Tcp_conn, PauseDoublesUpToTheResendPeriodAndTheRequestWaits)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    Loop loop;
    loop.requestTo(refusing.port());
    std::vector<std::uint32_t> pauses;
    std::optional<platform::Tick> seen;
    loop.run(
        12000, [](std::uint32_t) {},
        [&] {
            const std::optional<platform::Tick> at = loop.conn.retryAt();
            if (at && at != seen) {
                pauses.push_back(platform::ticksSince(*at, loop.clock.now()));
            }
            seen = at;
        });
    EXPECT_EQ(pauses, (std::vector<std::uint32_t>{100, 200, 400, 800, 1600, 3200, 5000, 5000}));
    EXPECT_EQ(loop.conn.state(), Tcp_conn::State::Connecting);
    EXPECT_FALSE(loop.conn.nothingToSend());
}

TEST(Tcp_conn, NewPeerIsTriedAtOnceWhateverThePauseBefore)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    Loop loop;
    loop.requestTo(refusing.port());
    loop.run(2000, [](std::uint32_t) {});
    ASSERT_TRUE(loop.conn.retryAt());

    // The exchange answers from another address: the request goes there without waiting.
    Server server;
    loop.requestTo(server.port());
    EXPECT_FALSE(loop.conn.retryAt());
    const platform::Tick before = loop.clock.now();
    loop.run(
        1000, [](std::uint32_t) {}, [&] { server.step(); }, [&] { return server.received == kRequest; });
    EXPECT_EQ(server.received, kRequest);
    EXPECT_EQ(loop.clock.now(), before);
}

// A name service that never needs the network: it answers what the test says, once the test
// lets it, on whatever thread asks.
struct FakeNameService {
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<std::string> asked;
        std::vector<std::thread::id> askedOn;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::optional<Ipv4> answer;
    };
    HostResolver::LookUp lookUp() const
    {
        return [state = state](const std::string& name) -> std::optional<Ipv4> {
            {
                const std::lock_guard<std::mutex> guard(state->lock);
                state->asked.push_back(name);
                state->askedOn.push_back(std::this_thread::get_id());
            }
            state->changed.notify_all();
            // Bounded: a test that never lets it answer fails instead of hanging.
            if (state->released.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                return std::nullopt;
            }
            return state->answer;
        };
    }
    // Waits (at most 10 s) until the service has been asked `n` times; the count asked.
    std::size_t waitAsked(std::size_t n) const
    {
        std::unique_lock<std::mutex> guard(state->lock);
        state->changed.wait_for(guard, std::chrono::seconds(10), [&] { return state->asked.size() >= n; });
        return state->asked.size();
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

TEST(Tcp_conn, HostNameIsResolvedOnItsOwnThreadWhileThePollGoesOn)
{
    Server server;
    FakeNameService names;
    names.state->answer = Ipv4::loopback();
    platform::FakeClock clock;
    Tcp_conn conn(clock, Tcp_conn::kBufferSize, names.lookUp());
    conn.configure("centrala.test", server.port());
    conn.enqueue(kRequest.data(), kRequest.size());
    conn.poll();
    ASSERT_EQ(names.waitAsked(1), 1u);
    for (int i = 0; i < 20; ++i) {
        conn.poll();  // returns while the name service holds its answer back
        EXPECT_EQ(conn.state(), Tcp_conn::State::Connecting);
        EXPECT_EQ(conn.fd(), -1);
    }
    names.state->release.set_value();
    ASSERT_TRUE(pumpUntil(
        conn,
        [&] {
            const int fd = server.listener.fd();
            platform::waitReadable(&fd, 1, 2);
            return server.received == kRequest;
        },
        [&] { server.step(); }));
    const std::lock_guard<std::mutex> guard(names.state->lock);
    EXPECT_EQ(names.state->asked, std::vector<std::string>{"centrala.test"});
    EXPECT_NE(names.state->askedOn.at(0), std::this_thread::get_id());
}

TEST(Tcp_conn, NameThatCannotBeResolvedIsAskedAgainOnlyAfterThePause)
{
    FakeNameService names;  // no answer: "not found"
    names.state->release.set_value();
    platform::FakeClock clock;
    Tcp_conn conn(clock, Tcp_conn::kBufferSize, names.lookUp());
    conn.configure("centrala.test", 80);
    conn.enqueue(kRequest.data(), kRequest.size());
    // The failure comes from the resolver's thread; the clock stands still until it is seen.
    for (int round = 0; round < 1000000 && !conn.retryAt(); ++round) {
        conn.poll();
        std::this_thread::yield();
    }
    ASSERT_TRUE(conn.retryAt()) << "the failed lookup never counted as a failed connect";
    EXPECT_EQ(*conn.retryAt() - clock.now(), 100u);
    clock.advance(99);
    for (int i = 0; i < 50; ++i) {
        conn.poll();
    }
    EXPECT_EQ(names.waitAsked(1), 1u);
    clock.advance(1);
    conn.poll();
    EXPECT_EQ(names.waitAsked(2), 2u);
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
