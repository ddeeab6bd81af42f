#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/Wine.h"
#include "pbx/Lista_urzadzen.h"
#include "pbx/Udp_broadcast.h"
#include "pbx/Udp_reciever.h"
#include "platform/Socket.h"

namespace pbx {
namespace {

using platform::Endpoint;
using platform::Ipv4;
using platform::UdpSocket;

constexpr Ipv4 kLoopback2{0x7F000002u};
constexpr Ipv4 kLoopback3{0x7F000003u};
constexpr Ipv4 kLoopback4{0x7F000004u};

// Waits (bounded) until a datagram is readable on fd.
bool readable(int fd)
{
    return platform::waitReadable(&fd, 1, 1000) > 0;
}

std::string padded(const std::string& name)
{
    return name + std::string(15 - name.size(), ' ');
}

// Broadcasts the request; where the responder saw it come from, or nothing when the one
// byte 'D' did not arrive.
std::optional<Endpoint> sendRequestTo(Udp_broadcast& discovery, UdpSocket& responder)
{
    char request[8];
    Endpoint client;
    if (!discovery.sendRequest() || !readable(responder.fd()) ||
        responder.receiveFrom(request, sizeof request, client) != 1 || request[0] != 'D') {
        return std::nullopt;
    }
    return client;
}

TEST(Discovery, RepliesAreListedByNameWithTheirSenders)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    UdpSocket responder;
    ASSERT_TRUE(responder.open(Endpoint{Ipv4::loopback(), 0}, {}));
    Udp_broadcast discovery(Ipv4::loopback(), Ipv4::loopback());
    ASSERT_TRUE(discovery.open(responder.localEndpoint().port));
    const std::optional<Endpoint> client = sendRequestTo(discovery, responder);
    ASSERT_TRUE(client);

    // Three PBXs answer from their own addresses, B first; B's reply is 40 bytes long.
    const struct {
        Ipv4 from;
        std::string reply;
    } pbxs[] = {{kLoopback2, padded("PBX-B") + std::string(25, '\x01')},
                {kLoopback3, padded("PBX-A")},
                {kLoopback4, std::string("PBX-C\0junk", 10)}};
    for (const auto& p : pbxs) {
        UdpSocket s;
        ASSERT_TRUE(s.open(Endpoint{p.from, 0}, {}));
        ASSERT_EQ(s.sendTo(p.reply.data(), p.reply.size(), *client), static_cast<int>(p.reply.size()));
    }

    platform::FakeClock clock;
    Lista_urzadzen list(clock);
    std::vector<DiscoveryReply> replies;
    for (int i = 0; i < 3 && readable(discovery.fd()); ++i) {
        if (auto r = discovery.receiveReply()) {
            list.seen(r->name, r->addressText);
            replies.push_back(*r);
        }
    }
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].name, padded("PBX-B"));
    EXPECT_EQ(replies[0].address, kLoopback2);
    EXPECT_EQ(replies[2].name, "PBX-C");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.name(0), padded("PBX-A"));
    EXPECT_EQ(list.address(0), "127.0.0.3");
    EXPECT_EQ(list.name(1), padded("PBX-B"));
    EXPECT_EQ(list.address(1), "127.0.0.2");
    EXPECT_EQ(list.name(2), "PBX-C");
    EXPECT_EQ(list.address(2), "127.0.0.4");
    EXPECT_FALSE(discovery.receiveReply());  // nothing more waiting
}

// Every fifth silent period the discovery socket is closed and opened again (a network
// adapter that went away and came back); the new socket must broadcast and hear replies.
TEST(Discovery, ReopenedSocketSendsAndHearsAgain)
{
    UdpSocket responder;
    ASSERT_TRUE(responder.open(Endpoint{Ipv4::loopback(), 0}, {}));
    Udp_broadcast discovery(Ipv4::loopback(), Ipv4::loopback());
    ASSERT_TRUE(discovery.open(responder.localEndpoint().port));
    discovery.close();
    EXPECT_EQ(discovery.fd(), -1);
    EXPECT_FALSE(discovery.sendRequest());
    EXPECT_FALSE(discovery.receiveReply());

    ASSERT_TRUE(discovery.open(responder.localEndpoint().port));
    const std::optional<Endpoint> client = sendRequestTo(discovery, responder);
    ASSERT_TRUE(client);
    const std::string reply = padded("PBX-A");
    ASSERT_EQ(responder.sendTo(reply.data(), reply.size(), *client), static_cast<int>(reply.size()));
    ASSERT_TRUE(readable(discovery.fd()));
    const std::optional<DiscoveryReply> heard = discovery.receiveReply();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->name, reply);
}

TEST(Discovery, ConfiguredNameMatchesWithItsBlankPadding)
{
    const struct {
        const char* configured;
        std::string reply;
        bool match;
    } cases[] = {
        {"PBX-B", padded("PBX-B"), true},
        {"PBX-B           ", padded("PBX-B"), true},  // stored 16 wide
        {"PBX-B", "PBX-B", false},                    // an unpadded reply ends early
        {"pbx-b", padded("PBX-B"), false},            // case-sensitive
        {"PBX-A", padded("PBX-B"), false},
        {"Centrala-Łódź-Główna", "Centrala-Łódź-G", true},  // 15 characters compared
        {"", padded(""), false},                            // no name configured
        {"   ", padded(""), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesConfiguredName(c.configured, c.reply), c.match) << c.configured << " / " << c.reply;
    }
}

TEST(Lista_urzadzen, EntriesAgeOutTenSecondsAfterTheirLastReply)
{
    platform::FakeClock clock;
    Lista_urzadzen list(clock);
    list.seen("PBX-B", "127.0.0.2");
    list.seen("PBX-A", "127.0.0.3");
    clock.advance(5000);
    list.seen("PBX-C", "127.0.0.4");
    list.seen("PBX-B", "127.0.0.9");  // answers again, from a new address
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.address(1), "127.0.0.9");

    clock.advance(5000);  // A was last seen 10000 ms ago: not yet stale
    EXPECT_FALSE(list.age());
    clock.advance(1);
    EXPECT_TRUE(list.age());
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.name(0), "PBX-B");

    clock.advance(5000);  // B and C, next to each other, both go in one call
    EXPECT_TRUE(list.age());
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.age());
}

std::string pbxName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "PBX-%05d", i);
    return name;
}

TEST(Lista_urzadzen, KeepsAtMost64EntriesDroppingTheLeastRecentlySeen)
{
    platform::FakeClock clock;
    Lista_urzadzen list(clock);
    for (int i = 0; i < 64; ++i) {
        list.seen(pbxName(i), "127.0.0.2");
        clock.advance(1);
    }
    EXPECT_EQ(list.count(), 64);
    list.seen(pbxName(0), "127.0.0.3");  // the first answers again: now the most recent
    clock.advance(1);
    list.seen(pbxName(64), "127.0.0.4");
    ASSERT_EQ(list.count(), 64);
    EXPECT_EQ(list.name(0), pbxName(0));
    EXPECT_EQ(list.address(0), "127.0.0.3");
    EXPECT_EQ(list.name(1), pbxName(2));  // 1 was the least recently seen
    EXPECT_EQ(list.name(63), pbxName(64));

    // A flood of names keeps the 64 heard last, still in name order.
    for (int i = 1000; i < 6000; ++i) {
        list.seen(pbxName(i), "127.0.0.5");
        clock.advance(1);
    }
    ASSERT_EQ(list.count(), 64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(list.name(i), pbxName(5936 + i));
    }
}

TEST(Udp_reciever, ReadsOneFramePerCallAndTellsThePbxFromOthers)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    Udp_reciever events(Ipv4::loopback());
    ASSERT_TRUE(events.open(0));
    const Endpoint to{Ipv4::loopback(), events.localPort()};

    UdpSocket pbx;
    UdpSocket other;
    ASSERT_TRUE(pbx.open(Endpoint{Ipv4::loopback(), 0}, {}));
    ASSERT_TRUE(other.open(Endpoint{kLoopback2, 0}, {}));
    const std::string frame = std::string("F031AB") + '\x01' + "2";
    const std::string longFrame = "F031AB" + std::string(200, '7');
    pbx.sendTo(frame.data(), frame.size(), to);
    other.sendTo(frame.data(), frame.size(), to);
    pbx.sendTo(longFrame.data(), longFrame.size(), to);
    pbx.sendTo("", 0, to);

    ASSERT_TRUE(readable(events.fd()));
    auto first = events.receiveFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), frame);
    EXPECT_TRUE(events.fromPbx(Ipv4::loopback()));

    ASSERT_TRUE(readable(events.fd()));
    ASSERT_TRUE(events.receiveFrame());
    EXPECT_FALSE(events.fromPbx(Ipv4::loopback()));  // received, but not from the PBX

    ASSERT_TRUE(readable(events.fd()));
    auto cut = events.receiveFrame();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size, EventFrame::kMaxSize);

    ASSERT_TRUE(readable(events.fd()));
    EXPECT_FALSE(events.receiveFrame());  // an empty datagram is nothing
    EXPECT_FALSE(events.receiveFrame());  // and nothing is waiting
}

TEST(Udp_reciever, TwoReceiversMayShareThePort)
{
    Udp_reciever a(Ipv4::loopback());
    ASSERT_TRUE(a.open(0));
    Udp_reciever b(Ipv4::loopback());
    EXPECT_TRUE(b.open(a.localPort()));
}

}  // namespace
}  // namespace pbx
