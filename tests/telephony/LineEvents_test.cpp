#include "telephony/LineEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "FakeLineHost.h"

namespace telephony {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

constexpr int kOwn = 3;  // directory number 12

class LineEventsTest : public ::testing::Test {
protected:
    LineEventsTest() : events(lines, calls, directory, host)
    {
        for (int j = 0; j < 16; ++j) {
            lines.setNumberingEntry(j, j + 1);
        }
        events.setOwnLogin(kOwn, "AB");
        for (int n = 1; n <= 16; ++n) {
            events.onInternalLineState(n, "11" + twoDigit(n) + "00", "AB");
        }
        host.log.clear();
        directory.log.clear();
    }
    static std::string twoDigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    // Own-line state report: state, available, slot 3, connected party.
    void own(char state, int connectedTo = 0, std::string_view code = "AB")
    {
        events.onInternalLineState(kOwn, std::string{state} + "103" + twoDigit(connectedTo), code);
    }
    bool hostSaw(const std::string& what) const { return host.saw(what); }

    Linie lines;
    CallTracking calls;
    test::FakeDirectory directory;
    test::FakeLineHost host;
    LineEvents events;
};

TEST_F(LineEventsTest, CityEventFieldsAndLamps)
{
    struct Case {
        std::string payload;
        std::int32_t state;
        std::int32_t extension;
        std::string number;
        std::string lamp;
    };
    const Case cases[] = {
        {"1", 1, 0, "", "lamp2green"},
        {"205", 2, 5, "", "lamp2red"},
        {"3071", 3, 7, "1", "lamp2red"},
        {"4", 4, 0, "", "lamp2grey"},
        {"205601\0"
         "999",
         2, 5, "601", "lamp2red"},
        {"200" + std::string(40, '5'), 2, 0, std::string(31, '5'), "lamp2red"},
        {"200\xb9\xea", 2, 0, "ąę", "lamp2red"},
        {"", 0, 0, "", ""},
        {"9", 9, 0, "", ""},
    };
    for (const Case& c : cases) {
        host.log.clear();
        events.onCityLineState(2, c.payload);
        const LiniaMiejska& m2 = *lines.city(2);
        EXPECT_EQ(m2.state(), c.state) << c.payload;
        EXPECT_EQ(m2.connectedExtension(), c.extension) << c.payload;
        EXPECT_EQ(m2.number(), c.number) << c.payload;
        EXPECT_EQ(host.log.empty() ? "" : host.log.front(), c.lamp) << c.payload;
    }
}

TEST_F(LineEventsTest, EventsForLinesOutsideTheTableAreIgnored)
{
    events.onCityLineState(0, "2");
    events.onCityLineState(5, "2");
    events.onInternalLineState(17, "41", "AB");
    events.onWaitingCalls(99, "67");
    EXPECT_TRUE(host.log.empty());
}

TEST_F(LineEventsTest, OutgoingCityCallDialledDigitByDigitRecordsOneMergedEntry)
{
    host.mode = 2;
    events.onCityLineState(1, "303");  // the PBX took a line, no digits yet
    EXPECT_EQ(lines.internal(kOwn)->connectedTo(), 17);
    EXPECT_TRUE(directory.log.empty());
    events.onCityLineState(1, "3036");
    events.onCityLineState(1, "30360");
    EXPECT_THAT(directory.log, ElementsAre("dialled~:6", "dialled~:60"));
    EXPECT_EQ(calls.currentNumber, "60");
    EXPECT_EQ(calls.connectedNumber, "60");
    EXPECT_EQ(host.mode, 3);
    EXPECT_TRUE(hostSaw("cleartyped"));
    EXPECT_TRUE(hostSaw("recompute"));
}

TEST_F(LineEventsTest, OutgoingCallLeavesAnIdleDisplayAlone)
{
    events.onCityLineState(1, "303601");
    EXPECT_FALSE(hostSaw("mode3"));
}

TEST_F(LineEventsTest, PhoneBookLookupHappensOncePerCityCall)
{
    directory.contacts["601222333"] = CallerId{"Jan", "Kowalski", "", ""};
    events.onCityLineState(1, "203601222333");
    events.onCityLineState(1, "203601222333");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "notes:601222333"), 1);
    EXPECT_EQ(calls.lookupLength, 9);
    EXPECT_EQ(calls.lookupCityLine, 1);

    calls.currentNumber = "601222333";
    events.onCityLineState(1, "1");
    EXPECT_EQ(calls.lookupLength, 0);
    EXPECT_EQ(calls.lookupCityLine, 0);
    EXPECT_EQ(calls.currentNumber, "");
    events.onCityLineState(1, "203601222333");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "notes:601222333"), 2);
}

TEST_F(LineEventsTest, IncomingCityCallAnswered)
{
    events.onCityLineState(1, "203601222333");
    own('4', 17);
    EXPECT_TRUE(calls.ringing);
    EXPECT_EQ(calls.callerNumber, "601222333");
    EXPECT_THAT(host.log, IsSupersetOf({"ring", "callinfo", "tray"}));
    host.log.clear();

    own('2', 17);
    EXPECT_FALSE(calls.ringing);
    EXPECT_TRUE(calls.offHook);
    EXPECT_THAT(directory.log, ElementsAre("received:601222333"));
    EXPECT_THAT(host.log, ElementsAre("lifted", "dnd0", "ringstop", "lamp-off", "alertclear", "recompute",
                                      "callinfo", "tray"));
    host.log.clear();

    own('1');
    EXPECT_THAT(host.log, ElementsAre("redialoff", "putdown", "dnd0", "lamp-off", "alertclear", "recompute",
                                      "closenotes", "tray"));
    EXPECT_EQ(calls.missedCount, 0);
}

TEST_F(LineEventsTest, CityReportAfterTheOwnLineFillsInTheCallerAndTheAnswer)
{
    own('4', 17);  // the exchange reports the ringing extension first
    EXPECT_EQ(calls.callerNumber, "");
    events.onCityLineState(1, "203601222333");
    EXPECT_EQ(calls.callerNumber, "601222333");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "callinfo"), 2);

    own('2', 17);
    EXPECT_THAT(directory.log, ElementsAre("received:601222333"));
}

TEST_F(LineEventsTest, CalledPartyAnsweringOnTheCityLineEndsTheDialling)
{
    own('2');
    events.onCityLineState(1, "303601222333");  // the PBX places our call on M1
    ASSERT_EQ(lines.internal(kOwn)->connectedTo(), 17);
    host.mode = 3;
    host.log.clear();
    events.onCityLineState(1, "203601222333");
    EXPECT_THAT(host.log, ElementsAre("lamp1red", "callinfo", "recompute"));
}

// The exchange repeats reports that change nothing; the call information (display mode,
// alert, the caller's notes) is built again only when the call it describes changed.
TEST_F(LineEventsTest, CallInformationIsRebuiltOnlyWhenTheCallChanges)
{
    const auto rebuilt = [&](auto&& report) {
        host.log.clear();
        report();
        return hostSaw("callinfo");
    };
    const auto city = [&](std::string payload) {
        return [this, payload] { events.onCityLineState(1, payload); };
    };
    const auto ownReport = [&](char state, int party) { return [this, state, party] { own(state, party); }; };
    struct Step {
        const char* name;
        std::function<void()> report;
        bool rebuilds;
    };
    const Step steps[] = {
        {"M1 rings us", ownReport('4', 17), true},
        {"the caller's number arrives", city("203601222333"), true},
        {"the same M1 report", city("203601222333"), false},
        {"and again", city("203601222333"), false},
        {"the same own-line report", ownReport('4', 17), false},
        {"another number on M1", city("203500100200"), true},
        {"answered", ownReport('2', 17), true},
        {"the same report while talking", ownReport('2', 17), false},
        {"the M1 report while talking", city("203500100200"), false},
        {"M2 takes over the call", ownReport('2', 18), true},
        {"hung up", ownReport('1', 0), false},
        {"the same caller rings again", ownReport('4', 18), true},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(rebuilt(s.report), s.rebuilds) << s.name;
    }
}

TEST_F(LineEventsTest, GivenUpCallCountsAsMissedUnlessTheUserOrThisClientTookPart)
{
    struct Case {
        const char* name;
        bool rejected, pickupPrompted, dialAccepted, autoRedial, conference;
        bool missed;
    };
    const Case cases[] = {
        {"plain", false, false, false, false, false, true},
        {"rejected", true, false, false, false, false, false},
        {"pickup prompted", false, true, false, false, false, false},
        {"dial accepted", false, false, true, false, false, false},
        {"autoredial", false, false, false, true, false, false},
        {"conference", false, false, true, false, true, true},
        {"conference rejected", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        calls = CallTracking{};
        directory.log.clear();
        own('4', 5);
        calls.rejected = c.rejected;
        calls.pickupPrompted = c.pickupPrompted;
        calls.dialAccepted = c.dialAccepted;
        host.autoRedial = c.autoRedial;
        host.conference = c.conference;
        own('1');
        EXPECT_EQ(calls.missedCount, c.missed ? 1 : 0) << c.name;
        EXPECT_EQ(directory.log,
                  c.missed ? std::vector<std::string>{"missed:14"} : std::vector<std::string>{})
            << c.name;
        EXPECT_FALSE(calls.rejected || calls.pickupPrompted || calls.dialAccepted) << c.name;
    }
}

TEST_F(LineEventsTest, MissedCallWithoutCallerIsRecordedWithEmptyNumber)
{
    own('4');
    own('1');
    EXPECT_THAT(directory.log, ElementsAre("missed:"));
    EXPECT_TRUE(hostSaw("ask22"));
}

TEST_F(LineEventsTest, OwnLineReactionWaitsForTheSynchronisation)
{
    host.isSynchronising = true;
    own('4', 17);
    EXPECT_EQ(lines.internal(kOwn)->state(), LiniaWewnetrzna::kRinging);
    EXPECT_FALSE(calls.ringing);
    own('4', 17, "ZZ");
    EXPECT_FALSE(hostSaw("logout"));
    EXPECT_FALSE(hostSaw("ring"));
}

TEST_F(LineEventsTest, ForeignLoginCodeOrAbsentOwnLineLogsOut)
{
    own('1', 0, "ZZ");
    EXPECT_THAT(host.log, ElementsAre("logout"));

    host.log.clear();
    events.onInternalLineState(5, "0", "AB");  // another extension going away is no concern
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(lines.internal(5)->numberSlot(), 0);

    events.onInternalLineState(kOwn, "0", "AB");
    EXPECT_THAT(host.log, ElementsAre("logout"));
    host.log.clear();
    host.isLoggedIn = false;
    events.onInternalLineState(kOwn, "0", "AB");
    EXPECT_TRUE(host.log.empty());
}

TEST_F(LineEventsTest, OnlyTheCharacterZeroReportsTheOwnLineAbsent)
{
    struct Case {
        const char* payload;
        const char* code;
        bool logout;
        bool waitingKept;  // an absent line forgets its waiting calls
        bool ringStopped;  // the own-line reaction ran
    };
    const Case cases[] = {
        {"0", "AB", true, false, false},
        {"", "AB", false, true, true},  // nothing reported: the state reads 0, the user stays
        {"", "ZZ", true, true, false},  // ... but a foreign login code still logs out
    };
    for (const Case& c : cases) {
        calls = CallTracking{};
        events.onWaitingCalls(kOwn, "6705");
        own('4', 17);
        host.log.clear();
        events.onInternalLineState(kOwn, c.payload, c.code);
        const LiniaWewnetrzna& l = *lines.internal(kOwn);
        EXPECT_EQ(l.state(), LiniaWewnetrzna::kAbsent) << c.payload << c.code;
        EXPECT_EQ(l.numberSlot(), 0) << c.payload << c.code;
        EXPECT_EQ(hostSaw("logout"), c.logout) << c.payload << c.code;
        EXPECT_EQ(l.waiting2().party, c.waitingKept ? 17 : 0) << c.payload << c.code;
        EXPECT_EQ(hostSaw("ringstop"), c.ringStopped) << c.payload << c.code;
        EXPECT_EQ(calls.ringing, !c.ringStopped) << c.payload << c.code;
    }
}

TEST_F(LineEventsTest, ExtensionReportingACallToUsLinksTheOwnLine)
{
    events.onInternalLineState(5, "410503", "XX");  // line 5 (number 14) calls us... as we call it
    EXPECT_EQ(lines.internal(kOwn)->connectedTo(), 5);
    EXPECT_EQ(calls.currentNumber, "14");
    EXPECT_THAT(host.log, ElementsAre("cleartyped", "mode3", "notes:14"));
    EXPECT_THAT(directory.log, ElementsAre("dialled:14"));

    // Once linked, later reports do not link again.
    events.onInternalLineState(6, "410603", "XX");
    EXPECT_EQ(lines.internal(kOwn)->connectedTo(), 5);
}

TEST_F(LineEventsTest, ReverseLinkDuringSynchronisationIsNotRecorded)
{
    host.isSynchronising = true;
    events.onInternalLineState(5, "410503", "XX");
    EXPECT_EQ(lines.internal(kOwn)->connectedTo(), 5);
    EXPECT_TRUE(directory.log.empty());
}

TEST_F(LineEventsTest, GroupCallHoldsBackEventsUntilTheOwnLineReallyChanges)
{
    host.groupCall = true;
    events.onInternalLineState(5, "2105", "AB");
    own('2');
    EXPECT_TRUE(calls.offHook);
    EXPECT_FALSE(hostSaw("lifted"));
    own('2', 17);
    EXPECT_TRUE(hostSaw("groupend"));
    EXPECT_TRUE(hostSaw("callinfo"));
}

TEST_F(LineEventsTest, LiftingTheHandsetSendsWhatTheDisplayWaitsFor)
{
    host.mode = 15;
    own('2');
    EXPECT_TRUE(hostSaw("pickup"));
    own('1');
    host.log.clear();
    host.mode = 31;
    own('2');
    EXPECT_THAT(host.log, IsSupersetOf({"intrude", "idle"}));
    EXPECT_EQ(host.mode, 0);
}

TEST_F(LineEventsTest, WaitingCallsBuildTheAlertsSecondText)
{
    directory.contacts["601222333"] = CallerId{"Jan", "Kowalski", "VKL", "Praca"};
    events.onCityLineState(1, "200601222333");
    host.log.clear();
    events.onWaitingCalls(kOwn, "6705");
    EXPECT_THAT(host.log, ElementsAre("selection1", "alert2:Oczekuje - Jan Kowalski, VKL\r\n- (offline) 14"));
    const LiniaWewnetrzna& l = *lines.internal(kOwn);
    EXPECT_EQ(l.waiting2(), (WaitingCall{17, false}));
    EXPECT_EQ(l.waiting3(), (WaitingCall{5, true}));

    host.log.clear();
    events.onWaitingCalls(kOwn, "0068");  // only the third call, M2 with no number
    EXPECT_THAT(host.log, ElementsAre("selection1", "alert2:Oczekuje - numer nieznany"));

    host.log.clear();
    events.onWaitingCalls(kOwn, "0000");
    EXPECT_THAT(host.log, ElementsAre("clearsoftkeys", "selection0", "alert2:"));
    host.log.clear();
    events.onWaitingCalls(kOwn, "");
    EXPECT_EQ(lines.internal(kOwn)->waiting2().party, 0);
    events.onWaitingCalls(4, "67");
    host.isSynchronising = true;
    events.onWaitingCalls(kOwn, "67");
    EXPECT_EQ(lines.internal(kOwn)->waiting2().party, 0);
}

TEST_F(LineEventsTest, DoNotDisturbFollowsTheAvailabilityCharacter)
{
    events.onInternalLineState(kOwn, "10", "AB");
    EXPECT_TRUE(lines.internal(kOwn)->dnd());
    EXPECT_TRUE(hostSaw("dnd1"));
    events.onInternalLineState(kOwn, "11", "AB");
    EXPECT_FALSE(lines.internal(kOwn)->dnd());
}

}  // namespace
}  // namespace telephony
