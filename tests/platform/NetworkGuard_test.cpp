#include "platform/NetworkGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NetworkGuard, LoopbackAddressesNeverReachBeyondTheMachine)
{
    for (const std::uint32_t a : {0x7F000001u, 0x7F000002u, 0x7FFFFFFEu}) {
        EXPECT_FALSE(platform::listensBeyondLoopback(platform::Ipv4{a})) << a;
    }
}

TEST(NetworkGuard, EveryAddressCountsAsBeyondWhileAnotherInterfaceIsUp)
{
    const bool network = !platform::nonLoopbackInterfaces().empty();
    if (std::getenv("ROVIZOV_EXPECT_NETWORK") != nullptr) {
        EXPECT_TRUE(network) << "run where an interface other than loopback is up";
    }
    EXPECT_EQ(platform::listensBeyondLoopback(platform::Ipv4::any()), network);
    // An address of the documentation range: only asked about, never used.
    EXPECT_EQ(platform::listensBeyondLoopback(platform::Ipv4{0xC0000201u}), network);
    for (const std::string& name : platform::nonLoopbackInterfaces()) {
        EXPECT_NE(name, "lo");
        EXPECT_NE(platform::beyondLoopbackMessage("tool", platform::Ipv4::any()).find(name),
                  std::string::npos);
    }
}

}  // namespace
