#include "globalbook/Wakeup.h"

#include <gtest/gtest.h>

#include <thread>

#include "BookTestSupport.h"
#include "pbx/RefusingPort.h"
#include "platform/Socket.h"

namespace globalbook {
namespace {

using namespace std::chrono_literals;
using testing::kWaitLimit;

TEST(Wakeup, RaisedBeforeOrDuringAWaitEndsThatWaitOnly)
{
    Wakeup w;
    w.raise();
    w.raise();
    w.raise();
    EXPECT_TRUE(w.wait({}, kWaitLimit).raised);
    EXPECT_FALSE(w.wait({}, 0ms).raised) << "three raises end one wait";

    std::thread other([&] { w.raise(); });
    testing::finishesInTime([&] { EXPECT_TRUE(w.wait({}, std::nullopt).raised); },
                            "a wait without a limit, raised from another thread");
    other.join();
}

TEST(Wakeup, SocketReadyAsAskedEndsTheWait)
{
    platform::TcpListener listener;
    ASSERT_TRUE(listener.open(platform::Endpoint{platform::Ipv4::loopback(), 0}));
    platform::TcpSocket client;
    ASSERT_NE(client.startConnect(listener.localEndpoint()), platform::TcpSocket::ConnectState::Failed);
    Wakeup w;
    EXPECT_TRUE(w.wait({client.fd(), false, true}, kWaitLimit).socket) << "the connect finishes";
    ASSERT_EQ(client.pollConnect(), platform::TcpSocket::ConnectState::Connected);
    auto server = listener.accept();
    ASSERT_TRUE(server.has_value());

    EXPECT_FALSE(w.wait({client.fd(), true, false}, 0ms).socket) << "nothing to read yet";
    ASSERT_EQ(server->send("x", 1), 1);
    const auto woken = w.wait({client.fd(), true, false}, kWaitLimit);
    EXPECT_TRUE(woken.socket);
    EXPECT_FALSE(woken.raised);
}

TEST(Wakeup, ARefusedConnectEndsTheWaitForIt)
{
    // The worker waits for a connect to end with the socket's writability; a refusal must end
    // that wait as well (Windows reports it in the exception set, not as writable).
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    platform::TcpSocket client;
    ASSERT_EQ(client.startConnect(platform::Endpoint{platform::Ipv4::loopback(), refusing.port()}),
              platform::TcpSocket::ConnectState::InProgress);
    Wakeup w;
    const auto woken = w.wait({client.fd(), false, true}, kWaitLimit);
    EXPECT_TRUE(woken.socket);
    EXPECT_FALSE(woken.raised);
    EXPECT_EQ(client.pollConnect(), platform::TcpSocket::ConnectState::Failed);
}

}  // namespace
}  // namespace globalbook
