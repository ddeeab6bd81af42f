// The brain's hooks into what runs beside it (the global phone book worker, the update
// report), the debug dump, and numbers handed over from outside, against the substitute
// exchange on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PhoneHarness.h"
#include "app/FakeUpdateServer.h"
#include "app/PhoneServices.h"
#include "app/RecordingServices.h"
#include "common/Wine.h"

namespace e2e {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The version query goes out once in each synchronisation (a report that sweeps a query
// further down the queue does not make the unanswered head leave again). Each answer is a
// supported firmware report.
constexpr std::size_t kVersionAnswers = 1;

std::string hex2(int v)
{
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

// True when `wanted` appears in `log` in this order (other entries may come between).
bool inOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted)
{
    auto at = log.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, log.end(), w);
        if (at == log.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.services = &services;
        h.startPhone();
        ASSERT_TRUE(h.findPbx());
    }
    app::Brain& brain() { return *h.brain; }
    const pbx::LoginValues& login() { return brain().protocol().loginValues(); }

    PhoneHarness h;
    app::test::RecordingServices services{h.view};
};

TEST_F(ServicesTest, GlobalBookRunsFromTheAcceptedLoginUntilTheUserLeaves)
{
    brain().ButtonOkClick("jan", "zle");
    ASSERT_TRUE(h.pumpUntil([&] { return !h.view.messages.empty(); }));
    EXPECT_EQ(services.starts, 0);

    h.view.log.clear();
    ASSERT_TRUE(h.logIn());
    EXPECT_EQ(services.starts, 1);
    // Face first, then the worker, then the options' box follows the login page's.
    EXPECT_TRUE(inOrder(h.view.log, {"face", "tray1", "bookstart", "options:manual"}));
    EXPECT_EQ(services.reports.size(), kVersionAnswers);
    EXPECT_THAT(services.reports, Each("1.7"));

    h.view.log.clear();
    brain().MenuLogout();
    EXPECT_EQ(services.stops, 1);
    EXPECT_TRUE(inOrder(h.view.log, {"bookstop", "loginwindow", "tray0"}));
    EXPECT_THAT(h.view.log, ::testing::Not(Contains("ringstop")));  // the user's logout rings nothing off

    // Esc while the synchronisation runs cancels the login that was just accepted.
    brain().ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain().loggedIn(); }));
    ASSERT_TRUE(brain().protocol().synchronising());
    brain().escapePressed();
    EXPECT_FALSE(brain().loggedIn());
    EXPECT_EQ(services.starts, 2);
    EXPECT_EQ(services.stops, 2);
    EXPECT_TRUE(h.view.messages.size() == 1);  // only the refused password
}

TEST_F(ServicesTest, EveryForcedLogoutStopsTheBookSilently)
{
    struct Trigger {
        const char* name;
        std::function<void()> fire;
    };
    const auto frame = [&](char code, const std::string& loginCode, const std::string& payload, int line) {
        return "F" + hex2(line) + code + loginCode + static_cast<char>(payload.size()) + payload;
    };
    const std::vector<Trigger> triggers = {
        {"the exchange logs everybody out", [&] { h.pbx.logoutAll(); }},
        {"the own extension is logged out", [&] { h.pbx.logoutExtension(12); }},
        {"the own line disappears",
         [&] {
             h.pbx.setPresent(12, false);
             h.settle();
             h.pbx.setPresent(12, true);
         }},
        {"the own line reported for another login",
         [&] { h.sendFrameAsPbx(frame('1', "zz", "1101", login().ownLine)); }},
        {"a call-queue list for another login",
         [&] { h.sendFrameAsPbx(frame('I', "zz", "", login().terminalId)); }},
        {"a dial result for another login",
         [&] { h.sendFrameAsPbx(frame('K', "zz", "A1", login().terminalId)); }},
    };
    int stops = 0;
    for (const Trigger& t : triggers) {
        ASSERT_TRUE(h.logIn()) << t.name;
        h.view.log.clear();
        t.fire();
        h.settle();
        EXPECT_FALSE(brain().loggedIn()) << t.name;
        EXPECT_EQ(services.stops, ++stops) << t.name;
        EXPECT_TRUE(inOrder(h.view.log, {"ringstop", "bookstop", "loginwindow", "tray0"})) << t.name;
        EXPECT_THAT(h.view.messages, IsEmpty()) << t.name;
    }
}

TEST_F(ServicesTest, UnsupportedFirmwareLeavesTheRingAloneAndWarnsLast)
{
    ASSERT_TRUE(h.logIn());
    h.view.log.clear();
    h.pbx.setFirmware(2, 3);
    ASSERT_TRUE(h.pumpUntil([&] { return !brain().loggedIn(); }));
    EXPECT_EQ(services.stops, 1);
    EXPECT_TRUE(inOrder(h.view.log, {"bookstop", "loginwindow", "message:Niezgodna wersja oprogramowania"}));
    EXPECT_THAT(h.view.log, ::testing::Not(Contains("ringstop")));
    EXPECT_EQ(services.reports.size(), kVersionAnswers);  // none for 2.3
}

TEST_F(ServicesTest, NewAddressRepeatsTheReportButKeepsTheWorker)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    ASSERT_TRUE(h.logIn());
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    h.advance(5100);
    h.settle();
    EXPECT_EQ(brain().pbxAddress(), kMovedAddress);
    EXPECT_GT(services.reports.size(), kVersionAnswers);
    EXPECT_EQ(services.starts, 1);
    EXPECT_EQ(services.stops, 0);
}

TEST_F(ServicesTest, RingingStopsWhenAMoveForgetsTheCall)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    ASSERT_TRUE(h.logIn());
    h.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    h.pbx.giveUp(1);  // the caller gives up while the client cannot hear the exchange
    h.advance(5100);
    h.settle();
    ASSERT_EQ(brain().pbxAddress(), kMovedAddress);
    EXPECT_FALSE(h.view.ringing);
    EXPECT_FALSE(brain().calls().ringing);
}

TEST(PhoneServicesE2eTest, UpdateReportIsSentAfterTheLogin)
{
    PhoneHarness h;
    app::test::FakeUpdateServer server;
    app::UpdateCheck updates(h.clock, "127.0.0.1", server.port());
    app::PhoneServices services(updates, {});
    h.services = &services;
    h.startPhone();
    ASSERT_TRUE(h.findPbx());
    ASSERT_TRUE(h.logIn());
    ASSERT_TRUE(h.pumpUntil([&] {
        server.step();
        return server.requestComplete();
    }));
    EXPECT_THAT(
        server.request,
        ::testing::StartsWith("GET /telekomunikacja/vklsx20/update_auto.php?s=t&v=1.4&cf=1.7 HTTP/1.1\r\n"));
    server.peer.reset();
    h.advance(app::UpdateCheck::kStepMs +
              pbx::UpdateReport::kDefaultTimeoutMs);  // a second report gets no answer
    EXPECT_FALSE(updates.running());
}

TEST(DebugDumpE2eTest, SentAndReceivedFramesGoToTheDebugWindow)
{
    PhoneHarness h;
    app::Brain& brain = h.startPhone();
    brain.frameDump().useWindow();
    ASSERT_TRUE(h.findPbx());
    brain.ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain.loggedIn(); }));

    const std::vector<std::string>& lines = h.view.debugLines;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], " C  E  N  T  R     /  F  F  F  F  ?  j  a  n  =  t  a  j  n  e ?? ?? ?? ?? ");
    EXPECT_EQ(lines[1].substr(0, 18), "43 45 4E 54 52 20 ");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].substr(0, 12), " F  F  F  F ");  // the login reply
    EXPECT_EQ(lines[5], "");
}

class ForwardedNumberTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(h.logIn());
    }
    // The commands waiting after one pass with the number handed over.
    std::deque<std::string> handOver(const std::string& text)
    {
        brain().forwardNumber(text);
        h.round();
        return brain().protocol().queue().texts();
    }
};

TEST_F(ForwardedNumberTest, DialledFromTheListsRedirectedFromTheRedirectEntryElseDropped)
{
    struct Case {
        std::int32_t mode;
        std::int32_t returnMode;
        const char* operation;  // the operation letter queued, or none
        std::int32_t modeAfter;
    };
    using namespace app::mode;
    for (const Case& c : {Case{Idle, 0, "6", Dialling}, Case{NumberEntry, 0, "6", Dialling},
                          Case{DialledList, 0, "6", Dialling}, Case{MissedNotice, 0, "6", Dialling},
                          Case{MissedList, 0, "6", Dialling}, Case{ReceivedList, 0, "6", Dialling},
                          Case{RedirectEntry, 0, "J", Redirecting}, Case{ContactSearch, 0, "", ContactSearch},
                          Case{InCall, 0, "", InCall}, Case{NumberEntry, InCall, "", NumberEntry}}) {
        brain().modes().SetMode(c.mode);
        brain().modes().returnMode = c.returnMode;
        const std::deque<std::string> queued = handOver("tel:+48 500-100-200");
        EXPECT_EQ(brain().pendingNumber(), "") << c.mode;
        EXPECT_EQ(brain().modes().displayMode(), c.modeAfter) << c.mode;
        if (*c.operation == '\0') {
            EXPECT_THAT(queued, IsEmpty()) << c.mode;
        } else {
            ASSERT_EQ(queued.size(), 1u) << c.mode;
            EXPECT_EQ(queued[0].substr(10, 1), c.operation) << c.mode;
            EXPECT_THAT(queued[0], HasSubstr("0500100200\r\n")) << c.mode;
        }
        brain().protocol().queue().clear();
        brain().modes().SetMode(Idle);
    }
    EXPECT_THAT(h.view.log, Contains("restore"));
}

TEST_F(ForwardedNumberTest, WaitsForTheLoginAndTheSynchronisation)
{
    brain().MenuLogout();
    brain().setStartNumber("500100200");
    h.settle();
    EXPECT_EQ(brain().pendingNumber(), "500100200");  // not logged in: kept
    // A second start with nothing to hand over only brings the window to the front.
    for (const char* argument : {"", "/H"}) {
        brain().forwardNumber(argument);
        EXPECT_EQ(brain().pendingNumber(), "500100200") << argument;
    }

    brain().ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain().loggedIn(); }));
    h.round();
    EXPECT_TRUE(brain().protocol().synchronising());
    EXPECT_EQ(brain().pendingNumber(), "500100200");  // synchronising: kept
    ASSERT_TRUE(h.pumpUntil([&] { return brain().pendingNumber().empty(); }));
    EXPECT_FALSE(brain().protocol().synchronising());
    EXPECT_EQ(brain().calls().currentNumber, "500100200");
    EXPECT_EQ(brain().modes().displayMode(), app::mode::Dialling);

    brain().forwardNumber("tel:");  // no digits: nothing to dial
    h.settle();
    EXPECT_EQ(brain().calls().currentNumber, "500100200");
}

// A number too long for one command is never sent; the display does not claim a call.
TEST_F(ForwardedNumberTest, TooLongForACommandIsDropped)
{
    using namespace app::mode;
    for (const std::int32_t m : {Idle, RedirectEntry}) {
        brain().modes().SetMode(m);
        EXPECT_THAT(handOver("tel:" + std::string(90, '5')), IsEmpty()) << m;
        EXPECT_EQ(brain().modes().displayMode(), m);
        EXPECT_EQ(brain().pendingNumber(), "");
    }
    EXPECT_EQ(brain().calls().currentNumber, "");
}

// While the synchronisation holds a number back, the shell may sleep until the exchange
// speaks: the waiting number alone is no reason for another pass.
TEST_F(ServicesTest, ANumberHeldBackByTheSynchronisationLetsTheShellSleep)
{
    brain().ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain().loggedIn(); }));
    h.pbx.setSilent(true);
    brain().forwardNumber("tel:500100200");
    h.advance(200);
    ASSERT_TRUE(brain().protocol().synchronising());
    ASSERT_EQ(brain().pendingNumber(), "500100200");
    EXPECT_GT(static_cast<std::int32_t>(brain().nextWakeAt() - h.clock.now()), 0);
}

}  // namespace
}  // namespace e2e
