#include "app/DisplayModes.h"

#include <gtest/gtest.h>

#include "app/ModeRules.h"
#include "app/ModeTimers.h"
#include "platform/Clock.h"
#include "telephony/FakeLineHost.h"

namespace app {
namespace {

constexpr int kOwn = 3;

class ModesTest : public ::testing::Test, private Redialer {
protected:
    ModesTest()
        : modes(dirty),
          rules(lines, calls, modes, conference, directory),
          timers(clock, modes, rules, calls, conference, *this)
    {
        conference.setOwnLine(kOwn);
        for (int j = 0; j < 16; ++j) {
            lines.setNumberingEntry(j, j + 1);
            lines.internal(j + 1)->setNumberSlot(j + 1);
            lines.internal(j + 1)->setState(1);
        }
        rules.setOwnLine(kOwn);
    }
    // Runs TimerRing `n` times, 50 ms apart.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(50);
            timers.run();
        }
    }
    telephony::LiniaWewnetrzna& own() { return *lines.internal(kOwn); }
    void redialNow() override { ++redials; }

    platform::FakeClock clock;
    bool dirty = false;
    DisplayModes modes;
    telephony::Linie lines;
    telephony::CallTracking calls;
    telephony::Konferencja conference;
    telephony::test::FakeDirectory directory;
    ModeRules rules;
    ModeTimers timers;
    int redials = 0;
};

TEST_F(ModesTest, SetModeAndQuestions)
{
    modes.SkinAsk(true, 8, "Wybrany abonent ma zajętą linię.", "Tak", "Nie");
    EXPECT_EQ(modes.displayMode(), 8);
    EXPECT_EQ(modes.leftKey(), "Tak");
    EXPECT_TRUE(dirty);

    modes.SkinAsk(false, 9, "ignored", "a", "b");
    EXPECT_EQ(modes.displayMode(), 8);
    EXPECT_EQ(modes.leftKey(), "");
    EXPECT_EQ(modes.question(), "Wybrany abonent ma zajętą linię.");

    modes.waitingSelection = 2;
    modes.returnMode = 27;
    modes.SetMode(mode::NumberEntry);
    EXPECT_EQ(modes.waitingSelection, 2);
    modes.SetMode(mode::Idle);
    EXPECT_EQ(modes.waitingSelection, 0);
    EXPECT_EQ(modes.returnMode, 0);
}

TEST_F(ModesTest, TimedModeEndsAfterItsTicksEvenWhenAnotherModeIsSetWithoutSeconds)
{
    own().setState(2);
    own().setConnectedTo(5);
    modes.SetMode(mode::Unreachable, 5);
    ticks(50);
    modes.SetMode(mode::InvalidNumber);  // no seconds: the count goes on
    ticks(49);
    EXPECT_EQ(modes.displayMode(), mode::InvalidNumber);
    ticks(1);
    EXPECT_EQ(modes.displayMode(), mode::InCall);  // recomputed from the own line
}

TEST_F(ModesTest, FailedGroupGoesIdleAndStaleReturnModeIsForgotten)
{
    modes.SetMode(mode::GroupFailed, 5);
    ticks(100);
    EXPECT_EQ(modes.displayMode(), mode::Idle);

    modes.SetMode(mode::Unreachable, 1);
    modes.returnMode = mode::Unreachable;
    modes.SetMode(mode::NumberEntry);
    modes.returnMode = mode::Unreachable;
    ticks(20);
    EXPECT_EQ(modes.displayMode(), mode::NumberEntry);
    EXPECT_EQ(modes.returnMode, 0);
}

TEST_F(ModesTest, RingLampBlinksOnOddTicksOneToElevenOfEachCycle)
{
    calls.ringing = true;
    std::string pattern;
    for (int i = 0; i < 2 * ModeTimers::kBlinkCycle; ++i) {
        ticks(1);
        pattern += timers.ringLamp() ? '*' : '.';
    }
    EXPECT_EQ(pattern,
              "*.*.*.*.*.*.........."
              "*.*.*.*.*.*..........");
}

TEST_F(ModesTest, AutoRedialRepeatsEveryIntervalUntilStopped)
{
    timers.setRedialSeconds(10);
    timers.startAutoRedial(10);
    ticks(200);
    EXPECT_EQ(redials, 0);
    ticks(1);
    EXPECT_EQ(redials, 1);
    ticks(200);
    EXPECT_EQ(redials, 1);
    ticks(1);
    EXPECT_EQ(redials, 2);
    timers.stopAutoRedial();
    ticks(400);
    EXPECT_EQ(redials, 2);
}

TEST_F(ModesTest, LongRedKeyPressClearsTheNumberOrTheRedirectTarget)
{
    modes.returnMode = mode::DialledList;
    modes.typedNumber = "60122";
    modes.SetMode(mode::NumberEntry);
    timers.startClearTimer();
    clock.advance(1999);
    timers.run();
    EXPECT_EQ(modes.typedNumber, "60122");
    clock.advance(1);
    timers.run();
    EXPECT_EQ(modes.typedNumber, "");
    EXPECT_EQ(modes.displayMode(), mode::DialledList);

    modes.redirectReturnMode = mode::InCall;
    modes.redirectNumber = "1";
    modes.SetMode(mode::RedirectEntry);
    timers.startClearTimer();
    timers.stopClearTimer();
    clock.advance(5000);
    timers.run();
    EXPECT_EQ(modes.redirectNumber, "1");
    timers.startClearTimer();
    clock.advance(2000);
    timers.run();
    EXPECT_EQ(modes.redirectNumber, "");
    EXPECT_EQ(modes.displayMode(), mode::InCall);
}

TEST_F(ModesTest, TimersReportWorkOnlyWhileThereIsSome)
{
    EXPECT_FALSE(timers.nextDue());
    modes.SetMode(mode::Redirecting, 5);
    ASSERT_TRUE(timers.nextDue());
    EXPECT_EQ(*timers.nextDue(), clock.now() + 50);
}

// Key handlers set timed modes between passes, however long the shell slept before: the
// mode lasts its 100 ticks from the moment it is set. While the ring lamp keeps the timer
// running, its 50 ms rhythm stays and the first tick may come early.
TEST_F(ModesTest, TimedModeSetBetweenPassesLastsItsWholeTime)
{
    struct Case {
        const char* name;
        std::uint32_t sinceLastRun;
        bool ringing;
        std::int64_t shortest;
    };
    const Case cases[] = {
        {"right after a pass", 0, false, 5000},
        {"two seconds after", 1990, false, 5000},
        {"longer than the mode itself", 5200, false, 5000},
        {"after a suspend", 60000, false, 5000},
        {"between two lamp ticks", 25, true, 4950},
    };
    for (const Case& c : cases) {
        calls.ringing = c.ringing;
        modes.SetMode(mode::Idle);
        ticks(3);
        clock.advance(c.sinceLastRun);
        modes.SetMode(mode::Redirecting, 5);
        const platform::Tick set = clock.now();
        for (int i = 0; i < 200 && modes.displayMode() == mode::Redirecting; ++i) {
            ASSERT_TRUE(timers.nextDue()) << c.name;
            clock.advance(
                std::max<std::int32_t>(0, static_cast<std::int32_t>(*timers.nextDue() - clock.now())));
            timers.run();
        }
        const std::int64_t lasted = static_cast<std::int32_t>(clock.now() - set);
        EXPECT_GE(lasted, c.shortest) << c.name;
        EXPECT_LE(lasted, 5000) << c.name;
    }
}

TEST_F(ModesTest, RecomputeFollowsTheOwnLine)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t party;
        bool ringing;
        std::int32_t missed;
        std::int32_t before;
        std::int32_t after;
    };
    const Case cases[] = {
        {"on hook", 1, 0, false, 0, mode::InCall, mode::Idle},
        {"typing stays", 1, 0, false, 0, mode::NumberEntry, mode::NumberEntry},
        {"missed calls", 1, 0, false, 2, mode::InCall, mode::MissedNotice},
        {"ringing", 4, 5, true, 0, mode::Idle, mode::CallInfo},
        {"talking", 2, 5, false, 0, mode::CallInfo, mode::InCall},
        {"handset up, nobody there", 2, 0, false, 0, mode::Connecting, mode::Idle},
        {"missed calls wait for the accepted call", 2, 0, false, 1, mode::Connecting, mode::Connecting},
    };
    for (const Case& c : cases) {
        own().setState(c.state);
        own().setConnectedTo(c.party);
        calls.ringing = c.ringing;
        calls.missedCount = c.missed;
        modes.SetMode(c.before);
        rules.recompute();
        EXPECT_EQ(modes.displayMode(), c.after) << c.name;
    }
}

TEST_F(ModesTest, RecomputeOnOutgoingCityLineShowsDialling)
{
    lines.city(2)->setState(telephony::LiniaMiejska::kOutgoing);
    lines.city(2)->setNumber("601");
    own().setState(2);
    own().setConnectedTo(18);
    rules.recompute();
    EXPECT_EQ(modes.displayMode(), mode::Dialling);
    EXPECT_EQ(calls.currentNumber, "601");
    EXPECT_EQ(calls.connectedNumber, "601");

    conference.onReport({1, kOwn, 0, 0}, clock.now());  // the own line owns conference 1
    ASSERT_TRUE(conference.active());
    rules.recompute();
    EXPECT_EQ(modes.displayMode(), mode::ConferenceInfo);
}

TEST_F(ModesTest, CallInformationNamesTheCaller)
{
    directory.contacts["601222333"] = telephony::CallerId{"Jan", "Kowalski", "VKL", "Komórka"};
    lines.city(1)->setState(telephony::LiniaMiejska::kBusy);
    lines.city(1)->setNumber("601222333");
    own().setState(4);
    own().setConnectedTo(17);
    calls.ringing = true;
    CallInfoOutcome out = rules.rebuildCallInfo();
    EXPECT_EQ(modes.callInfo, "Dzwoni \f1bJan Kowalski (Komórka), VKL\f0b");
    EXPECT_EQ(modes.displayMode(), mode::CallInfo);
    EXPECT_TRUE(out.showAlert);
    EXPECT_EQ(out.notesNumber, "601222333");

    calls.ringing = false;
    own().setConnectedTo(5);
    out = rules.rebuildCallInfo();
    EXPECT_EQ(modes.callInfo, "Rozmowa z \f1b14\f0b");
    EXPECT_FALSE(out.showAlert);

    lines.internal(5)->setNumberSlot(0);
    rules.rebuildCallInfo();
    EXPECT_EQ(modes.callInfo, "Rozmowa z \f1bnumer nieznany.\f0b");
}

TEST_F(ModesTest, RingingWithoutPartyWhileIdleAsksToLiftTheHandset)
{
    own().setState(4);
    calls.ringing = true;
    rules.rebuildCallInfo();
    EXPECT_EQ(modes.callInfo, "Podnieś słuchawkę");
    EXPECT_EQ(modes.displayMode(), mode::CallInfo);
    EXPECT_TRUE(calls.pickupPrompted);
}

}  // namespace
}  // namespace app
