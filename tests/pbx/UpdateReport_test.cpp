#include "pbx/UpdateReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RefusingPort.h"
#include "platform/Socket.h"

namespace pbx {
namespace {

using platform::Endpoint;
using platform::Ipv4;

TEST(UpdateReport, RequestCarriesClientThenFirmwareVersion)
{
    EXPECT_EQ(updateRequest("1.7", "example.invalid"),
              "GET /telekomunikacja/vklsx20/update_auto.php?s=t&v=1.4&cf=1.7 HTTP/1.1\r\n"
              "Host: example.invalid\r\n\r\n");
}

// One round: the report polls once, the loopback server does its part, and the loop waits a
// little for either socket.
template <typename Server>
int runUntilFinished(UpdateReport& report, platform::FakeClock& clock, Server server, int listenFd,
                     std::uint32_t msPerRound)
{
    for (int round = 0; round < 3000; ++round) {
        if (report.poll()) {
            return round;
        }
        server();
        const int fds[] = {listenFd, report.fd()};
        platform::waitReadable(fds, report.fd() >= 0 ? 2 : 1, 2);
        clock.advance(msPerRound);
    }
    return -1;
}

TEST(UpdateReport, SendsTheRequestToAnHttpListenerAndEndsWhenItCloses)
{
    platform::TcpListener listener;
    ASSERT_TRUE(listener.open(Endpoint{Ipv4::loopback(), 0}));
    platform::FakeClock clock;
    UpdateReport report("1.7", clock, "127.0.0.1", listener.localEndpoint().port);

    std::optional<platform::TcpSocket> peer;
    std::string received;
    auto server = [&] {
        if (!peer) {
            if (auto s = listener.accept()) {
                peer = std::move(*s);
            }
            return;
        }
        char buf[512];
        int n = 0;
        while ((n = peer->receive(buf, sizeof buf)) > 0) {
            received.append(buf, static_cast<std::size_t>(n));
        }
        if (received.find("\r\n\r\n") != std::string::npos && peer->isOpen()) {
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
            peer->send(answer.data(), answer.size());
            peer->close();
        }
    };
    ASSERT_GE(runUntilFinished(report, clock, server, listener.fd(), 0), 0);
    EXPECT_TRUE(report.completed());
    EXPECT_EQ(received, updateRequest("1.7", "127.0.0.1"));
}

TEST(UpdateReport, GivesUpWithinItsBound)
{
    // A closed port (refused on every try) and a server that accepts and never answers.
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const std::uint16_t closedPort = refusing.port();
    platform::TcpListener silent;
    ASSERT_TRUE(silent.open(Endpoint{Ipv4::loopback(), 0}));
    std::optional<platform::TcpSocket> held;
    auto holdOpen = [&] {
        if (auto s = silent.accept()) {
            held = std::move(*s);
        }
    };

    for (const std::uint16_t port : {closedPort, silent.localEndpoint().port}) {
        platform::FakeClock clock;
        UpdateReport report("1.7", clock, "127.0.0.1", port, 3000);
        const int rounds = runUntilFinished(report, clock, holdOpen, silent.fd(), 100);
        EXPECT_GE(rounds, 29) << port;  // not before 3000 ms
        EXPECT_LE(rounds, 31) << port;
        EXPECT_FALSE(report.completed());
    }
}

}  // namespace
}  // namespace pbx
