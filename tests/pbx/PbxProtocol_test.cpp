#include "pbx/PbxProtocol.h"

#include <gtest/gtest.h>

#include "PbxTestSupport.h"

namespace pbx {
namespace {

using test::LinkFixture;
using test::makeFrame;

class Protocol : public LinkFixture, public ::testing::Test {};

std::string wire(const std::string& path)
{
    return "CENTR " + path + "\r\n\r\n";
}

TEST_F(Protocol, SynchronisationQueuesSixtyCommandsInOrder)
{
    protocol.startSynchronisation();
    std::vector<std::string> expected = {wire("/F00V"), wire("/F05IAB")};
    const char* hex = "0123456789ABCDEF";
    for (int a = 0; a < 64; a += 2) {
        expected.push_back(wire(std::string("/4") + hex[a / 16] + hex[a % 16] + "1AB"));
    }
    for (int l = 1; l <= 4; ++l) {
        expected.push_back(wire("/F0" + std::to_string(l) + "0AB"));
    }
    for (int l = 1; l <= 16; ++l) {
        expected.push_back(wire(std::string("/F") + hex[l / 16] + hex[l % 16] + "1AA"));
    }
    expected.push_back(wire("/F05MAB?A042"));
    expected.push_back(wire("/F05MAB?B052"));
    for (int c = 1; c <= 3; ++c) {
        expected.push_back(wire("/F0" + std::to_string(c) + "4AB"));
    }
    expected.push_back(wire("/F038AB"));
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(std::vector<std::string>(protocol.queue().texts().begin(), protocol.queue().texts().end()),
              expected);
    EXPECT_EQ(protocol.syncPending(), 60);
    EXPECT_EQ(protocol.syncTotal(), 60);
    EXPECT_EQ(protocol.syncPercent(), 0);
}

TEST_F(Protocol, EveryAcceptedFrameCountsDownAndTheOwnLineIsAskedAtTheEnd)
{
    protocol.startSynchronisation();
    send();
    receive(makeFrame("F00V", "AB", "0107"));  // answers the head
    EXPECT_EQ(protocol.syncPending(), 59);
    receive(makeFrame("F0E1", "AB", "1"));  // unsolicited: counts too
    EXPECT_EQ(protocol.syncPending(), 58);
    EXPECT_EQ(protocol.syncPercent(), 3);  // 100 - 100*58/60 = 3.33
    for (int i = 0; i < 57; ++i) {
        receive(makeFrame("F0E1", "AB", "1"));
    }
    EXPECT_EQ(protocol.syncPending(), 1);
    const std::size_t before = protocol.queue().size();
    receive(makeFrame("F0E1", "AB", "1"));
    EXPECT_FALSE(protocol.synchronising());
    EXPECT_EQ(protocol.syncPercent(), 100);
    ASSERT_EQ(protocol.queue().size(), before + 1);
    EXPECT_EQ(protocol.queue().texts().back(), wire("/F031AA"));
    receive(makeFrame("F0E1", "AB", "1"));
    EXPECT_EQ(protocol.queue().size(), before + 1);  // only once
}

// At start-up the countdown stands at 1 so that the face waits for the first login; a frame
// that meets it before any synchronisation ran must not queue the closing own-line query (it
// would ask for line 0 and go out while logged out).
TEST(ProtocolStartUp, NothingIsQueuedBeforeTheFirstSynchronisation)
{
    const struct {
        const char* name;
        bool login;
        EventFrame frame;
    } cases[] = {
        {"wrong user ID or password", true, makeFrame("FFFF", "AB", "F")},
        {"not at a telephone", true, makeFrame("FFFF", "AB", "X")},
        {"a report before any login", false, makeFrame("F021", "AB", "1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.protocol.setSyncCounters(1, 1);
        if (c.login) {
            f.protocol.login("jan", "zle");
            ASSERT_TRUE(f.send());
        }
        f.receive(c.frame, true, false);
        EXPECT_TRUE(f.protocol.queue().empty());
        f.clock.advance(CommandQueue::kResendMs);
        EXPECT_FALSE(f.send());
    }
}

TEST_F(Protocol, FramesGoToTheReceiverOfTheirEventCode)
{
    const struct {
        EventFrame frame;
        const char* handler;  // "" = nobody
    } cases[] = {
        {makeFrame("F010", "AB", "1"), "city"},
        {makeFrame("F031", "AB", "1"), "internal"},
        {makeFrame("F014", "AB", "1"), "conference"},
        {makeFrame("F038", "AB", "12"), "waiting"},
        {makeFrame("F05B", "AB", "A"), "accepted"},
        {makeFrame("F07B", "AB", "A"), "accepted"},  // any line: call control checks
        {makeFrame("F05D", "AB", "4"), "held"},
        {makeFrame("F05K", "AB", "A2"), "dial result"},
        {makeFrame("F05K", "XY", "A2"), "foreign"},
        {makeFrame("F07K", "XY", "A2"), "dial result"},  // another login's result
        {makeFrame("F05I", "XY", "1214"), "foreign"},
        {makeFrame("F017", "AB", ""), "logout"},
        {makeFrame("F027", "AB", ""), ""},
        {makeFrame("F03Z", "AB", ""), "logout"},
        {makeFrame("F04Z", "AB", ""), ""},
        {makeFrame("F05L", "AB", "1"), "password ok"},
        {makeFrame("F05L", "AB", "0"), "password bad"},
        {makeFrame("F06L", "AB", "1"), ""},  // another login's password
        {makeFrame("F00V", "AB", "0203"), "mismatch 2.3"},
        {makeFrame("F00V", "AB", "0107"), "update 1.7"},
        {makeFrame("4061", "AB", "14"), "numbering 3=14"},
        {makeFrame("43E1", "AB", "-3"), "numbering 31=-3"},
        {makeFrame("4401", "AB", "14"), ""},  // address 64: outside the table
        {makeFrame("4062", "AB", "14"), ""},  // numbering with another code
        {makeFrame("E011", "AB", "1"), ""},   // unknown kind
    };
    for (const auto& c : cases) {
        events.log.clear();
        receive(c.frame);
        EXPECT_EQ(events.last(), c.handler) << c.frame.text();
    }
}

TEST_F(Protocol, OnlyTheLoginReplyIsDispatchedWhileLoggedOut)
{
    EXPECT_FALSE(receive(makeFrame("F031", "AB", "1"), true, false).dispatched);
    EXPECT_FALSE(receive(makeFrame("4061", "AB", "14"), true, false).dispatched);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(Protocol, CallQueueListReadsTwoDigitNumbers)
{
    receive(makeFrame("F05I", "AB", "12250931"));
    const CallQueueList& l = protocol.settings().callQueue;
    EXPECT_TRUE(l.any);
    EXPECT_TRUE(l.contains(12));
    EXPECT_TRUE(l.contains(25));
    EXPECT_FALSE(l.contains(9));
    EXPECT_FALSE(l.contains(13));
    receive(makeFrame("F05I", "AB", ""));  // empty list clears it
    EXPECT_FALSE(protocol.settings().callQueue.any);
    EXPECT_FALSE(protocol.settings().callQueue.contains(12));
    receive(makeFrame("F05I", "AB", "1"));  // a lone digit is no number
    EXPECT_FALSE(protocol.settings().callQueue.any);
    // A zero length byte empties the list even when digits follow it.
    receive(makeFrame("F05I", "AB", "12"));
    const std::string zeroLength = std::string("F05IAB") + '\0' + "1214";
    receive(readEventFrame(zeroLength.data(), zeroLength.size()));
    EXPECT_EQ(events.last(), "queue list");
    EXPECT_FALSE(protocol.settings().callQueue.any);
}

TEST_F(Protocol, RedirectTargetsExcludeEachOtherExceptForOffDuringSynchronisation)
{
    receive(makeFrame("F05M", "AB", "a04112"));
    EXPECT_EQ(events.last(), "redirect 12/0");
    receive(makeFrame("F05M", "AB", "a05114"));
    EXPECT_EQ(events.last(), "redirect 0/14");
    receive(makeFrame("F05M", "AB", "a04000"));  // off outside the synchronisation clears both
    EXPECT_EQ(events.last(), "redirect 0/0");

    receive(makeFrame("F05M", "AB", "a04115"));
    protocol.setSyncCounters(10, 60);
    receive(makeFrame("F05M", "AB", "a05000"));  // "temporary off" must not clear the permanent one
    EXPECT_EQ(events.last(), "redirect 15/0");
}

TEST_F(Protocol, PickupAndHidingReports)
{
    receive(makeFrame("F05M", "AB",
                      "a03"
                      "601234567"));
    EXPECT_EQ(events.last(), "pickup 601234567");
    events.log.clear();
    receive(makeFrame("F05M", "AB", "a0300"));
    EXPECT_TRUE(events.log.empty());
    receive(makeFrame("F05M", "AB", "a091"));
    EXPECT_EQ(events.last(), "hiding on");
    EXPECT_TRUE(protocol.settings().numberHiding);
    receive(makeFrame("F05M", "AB", "a090"));
    EXPECT_FALSE(protocol.settings().numberHiding);
}

TEST_F(Protocol, FirmwareVersionIsKept)
{
    receive(makeFrame("F00V", "AB", "0112"));
    EXPECT_EQ(protocol.settings().pbxVersion, "1.12");
    protocol.forgetPbxVersion();
    EXPECT_EQ(protocol.settings().pbxVersion, "");
}

TEST(VersionMismatch, TextNamesBothVersionsAndTheSupportPage)
{
    const std::string text = versionMismatchText(2, 3);
    EXPECT_EQ(text.rfind("Wersja oprogramowania centrali to 2.3. Ta wersja programu Rovizov 1.0,", 0), 0u);
    EXPECT_NE(text.find("pobrać pliki.\r\nhttp://"), std::string::npos);
    EXPECT_NE(text.find("/telekomunikacja/vklsx1020/"), std::string::npos);
}

}  // namespace
}  // namespace pbx
