// The call model on its own: dial results, call life cycles and the features a client uses.
// Lines are internal line numbers; by default extension n + 9 is line n.
#include <gtest/gtest.h>

#include <functional>

#include "Exchange.h"
#include "Users.h"

namespace pbxsim {
namespace {

constexpr std::uint8_t kAll = permission::kAll;
constexpr int A = 3;  // extension 12
constexpr int B = 6;  // extension 15
constexpr int C = 7;  // extension 16
constexpr int M1 = 17;

class ExchangeTest : public ::testing::Test {
protected:
    platform::FakeClock clock;
    Exchange ex{clock, ExchangeTiming{0, 30000, 2}};

    int dial(int line, const std::string& digits, char seq = 'A') { return ex.dial(line, digits, seq, kAll); }
    std::vector<Notice> notices() { return ex.takeChanges().notices; }
};

TEST_F(ExchangeTest, DialResults)
{
    struct Case {
        const char* name;
        std::function<void(Exchange&)> setup;
        std::string digits;
        int result;
    };
    const Case cases[] = {
        {"idle extension", [](Exchange&) {}, "15", dial::kAccepted},
        {"busy extension", [](Exchange& e) { e.liftHandset(B); }, "15", dial::kBusy},
        {"absent extension", [](Exchange& e) { e.setPresent(B, false); }, "15", dial::kUnavailable},
        {"faulty extension", [](Exchange& e) { e.setFaulty(B, true); }, "15", dial::kUnavailable},
        {"do not disturb", [](Exchange& e) { e.feature(B, 7, '1', 0, kAll); }, "15", dial::kUnavailable},
        {"unknown number", [](Exchange&) {}, "26", dial::kWrongNumber},
        {"own number", [](Exchange&) {}, "12", dial::kWrongNumber},
        {"access digit only", [](Exchange&) {}, "0", dial::kWrongNumber},
        {"short external", [](Exchange&) {}, "012", dial::kWrongNumber},
        {"not digits", [](Exchange&) {}, "1x", dial::kWrongNumber},
        {"external", [](Exchange&) {}, "0601234567", dial::kAccepted},
        {"external busy", [](Exchange& e) { e.setExternalBusy("601234567", true); }, "0601234567",
         dial::kExternalBusy},
        {"no free city line",
         [](Exchange& e) {
             for (int c = 1; c <= 4; ++c) {
                 e.ringFromCity(c, "22", 20 + c);
             }
         },
         "0601234567", dial::kNoCityLine},
        {"already in a call",
         [](Exchange& e) {
             e.ringFromCity(1, "221234567", 12);
             e.liftHandset(A);
         },
         "15", dial::kInCall},
        {"calling, not answered yet",
         [](Exchange& e) {
             e.liftHandset(A);
             e.dial(A, "16", 'A', kAll);
         },
         "15", dial::kWaitingForCall},
        {"permanent redirect to a free extension",
         [](Exchange& e) {
             e.feature(B, 4, '1', 16, kAll);
             e.liftHandset(B);
         },
         "15", dial::kAccepted},
        {"temporary redirect of a busy extension",
         [](Exchange& e) {
             e.feature(B, 5, '1', 16, kAll);
             e.liftHandset(B);
         },
         "15", dial::kAccepted},
        {"group call without permission", [](Exchange&) {}, "", dial::kAccepted},
    };
    for (const auto& c : cases) {
        platform::FakeClock fresh;
        Exchange e(fresh);
        c.setup(e);
        e.liftHandset(A);
        if (c.digits.empty()) {
            EXPECT_EQ(e.dial(A, "Ra", 'A', 0), dial::kGroupFailed) << c.name;
            continue;
        }
        EXPECT_EQ(e.dial(A, c.digits, 'A', kAll), c.result) << c.name;
    }
}

TEST_F(ExchangeTest, InternalCallLifeCycle)
{
    ex.liftHandset(A);
    ASSERT_EQ(dial(A, "15"), dial::kAccepted);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::Ringing);
    EXPECT_EQ(ex.extension(B).connectedTo, A);
    EXPECT_EQ(ex.extension(A).connectedTo, B);

    ex.liftHandset(B);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OffHook);
    EXPECT_EQ(ex.extension(B).connectedTo, A);

    ex.hangUp(A);
    EXPECT_EQ(ex.extension(A).state(), PhoneState::OnHook);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OffHook) << "the other handset stays up";
    EXPECT_EQ(ex.extension(B).connectedTo, 0);
}

TEST_F(ExchangeTest, CallerGivingUpStopsTheRinging)
{
    ex.liftHandset(A);
    dial(A, "15");
    ex.hangUp(A);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OnHook);
    EXPECT_EQ(ex.extension(B).connectedTo, 0);
}

TEST_F(ExchangeTest, ExternalCallSeizesACityLineUntilTheEnd)
{
    ex.liftHandset(A);
    ASSERT_EQ(dial(A, "0601234567"), dial::kAccepted);
    EXPECT_EQ(ex.city(1).state, CityState::Outgoing);
    EXPECT_EQ(ex.city(1).number, "601234567");
    EXPECT_EQ(ex.extension(A).connectedTo, M1);
    EXPECT_TRUE(ex.externalAnswer(1));
    EXPECT_EQ(ex.city(1).state, CityState::Busy);
    ex.hangUp(A);
    EXPECT_EQ(ex.city(1).state, CityState::Free);
    EXPECT_TRUE(ex.city(1).number.empty());
}

TEST_F(ExchangeTest, ExternalPartiesAnswerAfterTheConfiguredTime)
{
    Exchange timed(clock, ExchangeTiming{3000, 30000, 4});
    timed.liftHandset(A);
    timed.dial(A, "0601234567", 'A', kAll);
    clock.advance(2999);
    timed.tick();
    EXPECT_EQ(timed.city(1).state, CityState::Outgoing);
    clock.advance(1);
    timed.tick();
    EXPECT_EQ(timed.city(1).state, CityState::Busy);
}

TEST_F(ExchangeTest, PromptedCallGoesAheadWhenTheHandsetIsLifted)
{
    ASSERT_EQ(dial(A, "15", 'Q' - 16), dial::kAccepted);
    EXPECT_EQ(ex.extension(A).state(), PhoneState::Ringing);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OnHook);
    const auto n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].kind, Notice::Kind::Setting);
    EXPECT_EQ(n[0].payload, "A0315");
    ex.liftHandset(A);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::Ringing);
    EXPECT_EQ(ex.extension(A).connectedTo, B);
}

TEST_F(ExchangeTest, HoldSwapRestoreAndRelease)
{
    ex.ringFromCity(1, "221234567", 12);
    ex.liftHandset(A);
    ASSERT_TRUE(ex.hold(A, '0'));
    EXPECT_EQ(ex.extension(A).waiting[0].party, M1);
    EXPECT_FALSE(ex.extension(A).waiting[0].online);
    EXPECT_EQ(ex.extension(A).connectedTo, 0);

    // A second caller while talking to an extension knocks: it waits online.
    dial(A, "15");
    ex.liftHandset(B);
    ASSERT_TRUE(ex.ringFromCity(2, "601234567", 12));
    EXPECT_EQ(ex.extension(A).waiting[1].party, M1 + 1);
    EXPECT_TRUE(ex.extension(A).waiting[1].online);
    EXPECT_FALSE(ex.hold(A, '0')) << "no free place for another held call";

    ASSERT_TRUE(ex.hold(A, '5'));  // back to M1; the extension is held instead
    EXPECT_EQ(ex.extension(A).connectedTo, M1);
    EXPECT_EQ(ex.extension(A).waiting[0].party, B);
    ASSERT_TRUE(ex.release(A, '3'));  // the knocking caller is sent away
    EXPECT_EQ(ex.city(2).state, CityState::Free);
    ASSERT_TRUE(ex.release(A, '1'));
    EXPECT_EQ(ex.city(1).state, CityState::Free);
    ASSERT_TRUE(ex.hold(A, '2'));  // the held extension comes back
    EXPECT_EQ(ex.extension(A).connectedTo, B);
    EXPECT_FALSE(ex.hold(A, '6'));
}

TEST_F(ExchangeTest, HangingUpWithAHeldCallRemindsTheClient)
{
    ex.ringFromCity(1, "221234567", 12);
    ex.liftHandset(A);
    ex.hold(A, '0');
    notices();
    ex.hangUp(A);
    const auto n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].kind, Notice::Kind::Held);
    EXPECT_EQ(n[0].payload, "4");
    EXPECT_EQ(ex.city(1).state, CityState::Busy) << "the held caller is kept";
    EXPECT_TRUE(ex.hold(A, '2'));
    EXPECT_EQ(ex.extension(A).state(), PhoneState::Ringing) << "restoring on hook rings the phone";
}

TEST_F(ExchangeTest, RejectingARingingCallFreesTheCityLine)
{
    ex.ringFromCity(1, "221234567", 12);
    EXPECT_TRUE(ex.release(A, '0'));
    EXPECT_EQ(ex.extension(A).state(), PhoneState::OnHook);
    EXPECT_EQ(ex.city(1).state, CityState::Free);
}

TEST_F(ExchangeTest, Pickup)
{
    ex.ringFromCity(1, "221234567", 15);
    ex.liftHandset(A);
    EXPECT_EQ(ex.feature(A, 1, '0', 0, 0).first, '0') << "needs the pickup permission";
    EXPECT_EQ(ex.feature(A, 1, '0', 0, kAll).first, '1');
    EXPECT_EQ(ex.extension(A).connectedTo, M1);
    EXPECT_EQ(ex.city(1).extension, A);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OnHook);

    ex.liftHandset(C);
    dial(C, "15");
    ex.hangUp(A);
    ex.liftHandset(A);
    EXPECT_EQ(ex.feature(A, 2, '0', 16, kAll).first, '0') << "16 is not ringing";
    EXPECT_EQ(ex.feature(A, 2, '0', 15, kAll).first, '1');
    EXPECT_EQ(ex.extension(C).connectedTo, A);
}

TEST_F(ExchangeTest, IntrusionBreaksTheOtherCallOff)
{
    ex.liftHandset(B);
    dial(B, "16");
    ex.liftHandset(C);
    ex.liftHandset(A);
    EXPECT_EQ(dial(A, "15"), dial::kBusy);
    EXPECT_EQ(ex.feature(A, 8, '1', 15, kAll).first, '1');
    EXPECT_EQ(ex.extension(B).connectedTo, A);
    EXPECT_EQ(ex.extension(A).connectedTo, B);
    EXPECT_EQ(ex.extension(C).connectedTo, 0);
}

TEST_F(ExchangeTest, RedirectOfTheCurrentCall)
{
    ex.ringFromCity(1, "221234567", 12);
    ex.liftHandset(A);
    EXPECT_EQ(ex.redirectCall(A, "26"), dial::kWrongNumber);
    EXPECT_EQ(ex.redirectCall(A, "15"), dial::kAccepted);
    EXPECT_EQ(ex.extension(A).connectedTo, 0);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::Ringing);
    EXPECT_EQ(ex.extension(B).connectedTo, M1);
    EXPECT_EQ(ex.city(1).extension, B);
}

TEST_F(ExchangeTest, RedirectOfACityCallerToAnExternalNumberTiesTheTwoLines)
{
    ex.ringFromCity(1, "221234567", 12);
    ex.liftHandset(A);
    ASSERT_EQ(ex.redirectCall(A, "0601234567"), dial::kAccepted);
    EXPECT_EQ(ex.extension(A).connectedTo, 0);
    EXPECT_EQ(ex.city(2).state, CityState::Outgoing);
    EXPECT_EQ(ex.city(2).number, "601234567");
    EXPECT_EQ(ex.city(1).extension, 0) << "no extension is left on the call";
    EXPECT_EQ(ex.city(1).state, CityState::Busy);
    ex.hangUp(A);
    EXPECT_EQ(ex.city(1).state, CityState::Busy) << "the caller stays with the external party";
    ASSERT_TRUE(ex.externalAnswer(2));
    ASSERT_TRUE(ex.externalHangUp(1));
    EXPECT_EQ(ex.city(1).state, CityState::Free);
    EXPECT_EQ(ex.city(2).state, CityState::Free) << "one side hanging up ends the other";
    EXPECT_EQ(ex.city(2).transit, 0);
}

TEST_F(ExchangeTest, RedirectOfAnExtensionToAnExternalNumber)
{
    ex.liftHandset(A);
    dial(A, "15");
    EXPECT_EQ(ex.redirectCall(A, "0601234567"), dial::kNoFurtherCall) << "15 has not answered yet";
    ex.liftHandset(B);
    ex.setExternalBusy("601234567", true);
    EXPECT_EQ(ex.redirectCall(A, "0601234567"), dial::kExternalBusy);
    EXPECT_EQ(ex.redirectCall(A, "012"), dial::kWrongNumber);
    ASSERT_EQ(ex.redirectCall(A, "0221234567"), dial::kAccepted);
    EXPECT_EQ(ex.extension(B).connectedTo, M1);
    EXPECT_EQ(ex.city(1).extension, B);
    EXPECT_EQ(ex.extension(A).connectedTo, 0);
    ex.hangUp(B);
    EXPECT_EQ(ex.city(1).state, CityState::Free);

    for (int c = 1; c <= 4; ++c) {
        ex.ringFromCity(c, "22", 20 + c);
    }
    ex.liftHandset(12);  // extension 21 talks to M1
    EXPECT_EQ(ex.redirectCall(12, "0587654321"), dial::kNoCityLine);
    EXPECT_EQ(ex.extension(12).connectedTo, M1) << "a failed redirect keeps the call";
}

TEST_F(ExchangeTest, CallQueueAndCallBack)
{
    ex.liftHandset(B);
    ex.queueFor(A, 15);
    ex.queueFor(A, 15);
    ex.queueFor(C, 15);
    ex.queueFor(2, 15);  // the queue holds two here
    EXPECT_EQ(ex.queuedAt(A), std::vector<int>{15});
    EXPECT_TRUE(ex.queuedAt(2).empty());
    ex.queueFor(A, 16);
    EXPECT_TRUE(ex.queuedAt(A) == std::vector<int>{15}) << "nobody queues for a free extension";
    notices();

    ex.hangUp(B);
    const auto n = notices();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].kind, Notice::Kind::QueueList);
    EXPECT_EQ(n[0].line, A);
    EXPECT_EQ(n[1].payload, "00315");
    EXPECT_EQ(ex.extension(A).state(), PhoneState::Ringing);
    ex.liftHandset(A);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::Ringing);
}

TEST_F(ExchangeTest, SettingsAndTheirReports)
{
    EXPECT_EQ(ex.feature(A, 4, '1', 15, kAll), std::make_pair('1', 15));
    EXPECT_EQ(ex.feature(A, 5, '1', 16, kAll), std::make_pair('1', 16));
    EXPECT_EQ(ex.feature(A, 4, '2', 0, kAll), std::make_pair('0', 0)) << "the temporary one replaced it";
    EXPECT_EQ(ex.feature(A, 5, '1', 12, kAll), std::make_pair('1', 16)) << "not to oneself";
    EXPECT_EQ(ex.feature(A, 5, '1', 40, kAll), std::make_pair('1', 16)) << "not to an unknown number";
    EXPECT_EQ(ex.feature(A, 5, '0', 0, kAll), std::make_pair('0', 0));

    EXPECT_EQ(ex.feature(A, 7, '1', 0, 0).first, '0') << "needs the permission";
    EXPECT_EQ(ex.feature(A, 7, '1', 0, kAll).first, '1');
    EXPECT_TRUE(ex.extension(A).dnd);
    EXPECT_EQ(ex.feature(A, 9, '1', 0, kAll).first, '1');
    EXPECT_EQ(ex.feature(A, 9, '1', 0, kAll).first, '0') << "number hiding toggles";
    EXPECT_EQ(ex.feature(A, 42, '1', 0, kAll).first, '0');
}

TEST_F(ExchangeTest, ConferenceFromMarkedDialOuts)
{
    ex.liftHandset(A);
    EXPECT_EQ(dial(A, "B5"), dial::kAccepted);  // 15 with the conference marker on its first digit
    EXPECT_EQ(dial(A, "B6"), dial::kAccepted);  // 16
    EXPECT_EQ(dial(A, "A601234567"), dial::kAccepted);
    EXPECT_EQ(ex.conference(1).owner, A);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::Ringing);
    EXPECT_TRUE(ex.takeChanges().conferences.empty()) << "nobody has joined yet";

    ex.liftHandset(B);
    ex.externalAnswer(1);
    EXPECT_EQ(ex.conference(1).members, 1u << (B - 1));
    EXPECT_EQ(ex.conference(1).cities, 1u);
    EXPECT_EQ(ex.takeChanges().conferences, std::set<int>{1});

    ex.externalHangUp(1);
    EXPECT_EQ(ex.conference(1).cities, 0u);
    ex.liftHandset(C);
    ex.hangUp(B);
    EXPECT_EQ(ex.conference(1).members, 1u << (C - 1));
    ex.hangUp(A);
    EXPECT_FALSE(ex.conference(1).used()) << "the owner leaving ends it";
    EXPECT_EQ(ex.extension(C).connectedTo, 0);
}

TEST_F(ExchangeTest, ConferencesRunOut)
{
    for (int owner = 1; owner <= 3; ++owner) {
        ex.liftHandset(owner);
        const std::string member = "C" + std::to_string(owner - 1);  // extensions 20..22, lines 11..13
        EXPECT_EQ(ex.dial(owner, member, 'A', kAll), dial::kAccepted) << owner;
        ex.liftHandset(10 + owner);
    }
    ex.liftHandset(4);
    EXPECT_EQ(dial(4, "C5"), dial::kConferenceFailed);
}

TEST_F(ExchangeTest, GroupCall)
{
    ex.liftHandset(A);
    ex.liftHandset(8);                                   // 17 is busy
    EXPECT_EQ(dial(A, "R5", 'K'), dial::kGroupStarted);  // 15 with the group marker
    EXPECT_EQ(dial(A, "R6", 'L'), dial::kAccepted);
    EXPECT_EQ(dial(A, "R7", 'M'), dial::kBusy);
    EXPECT_EQ(dial(A, "A601234567"), dial::kAccepted) << "a conference marker is another matter";
    ex.release(A, '0');
    EXPECT_FALSE(ex.groupActive(A));

    EXPECT_EQ(dial(A, "R5", 'N'), dial::kGroupStarted);
    dial(A, "R6", 'O');
    ex.liftHandset(C);
    EXPECT_EQ(ex.extension(A).connectedTo, C);
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OnHook) << "the others stop ringing";
    EXPECT_FALSE(ex.groupActive(A));
}

TEST_F(ExchangeTest, UnansweredGroupCallFails)
{
    ex.liftHandset(A);
    dial(A, "R5", 'K');
    notices();
    clock.advance(30000);
    ex.tick();
    const auto n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].kind, Notice::Kind::DialResult);
    EXPECT_EQ(n[0].payload, "K8");
    EXPECT_EQ(ex.extension(B).state(), PhoneState::OnHook);
}

TEST_F(ExchangeTest, Numbering)
{
    Numbering n;
    EXPECT_EQ(n.numberOf(1), 10);
    EXPECT_EQ(n.lineOf(25), 16);
    EXPECT_EQ(n.entry(0), 1);
    EXPECT_EQ(n.entry(16), 0);
    EXPECT_FALSE(n.setNumber(2, 10)) << "taken";
    EXPECT_FALSE(n.setNumber(2, 9));
    EXPECT_TRUE(n.setSlot(2, 20));
    EXPECT_EQ(n.entry(19), 2);
    EXPECT_EQ(n.entry(1), 0);
    EXPECT_EQ(n.lineOf(11), 2);
    EXPECT_FALSE(n.setSlot(3, 20));
}

}  // namespace
}  // namespace pbxsim
