// The user's call operations against the substitute exchange: the command each one sends,
// exactly as the exchange receives it, and where the display and the call stand once the
// exchange has answered.
#include "CallsFixture.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace app::mode;

class OperationTest;

struct Operation {
    std::string name;
    std::function<void(OperationTest&)> setUp;  // brings the phone to where the key acts
    std::function<void(app::Brain&)> action;
    std::vector<std::string> commands;  // patterns: TT terminal, SS login code, * sequence letter
    int modeAfter;
    std::function<void(OperationTest&)> check;
};

void PrintTo(const Operation& op, std::ostream* os)
{
    *os << op.name;
}

class OperationTest : public CallsFixture, public ::testing::WithParamInterface<Operation> {
public:
    void autoRedialQuestion()
    {
        brain().timers().startAutoRedial(10);
        brain().modes().SkinAsk(true, QuestionAutoRedialOff, "Wyłączyć AutoRedial ?", "Tak", "Nie");
    }
    void SetUp() override
    {
        h.settings.buttons[2].kind = app::MemoButton::DoNotDisturb;
        h.settings.buttons[5].kind = app::MemoButton::Latch1;
        h.settings.buttons[6].kind = app::MemoButton::Latch1 + 1;
        CallsFixture::SetUp();
    }
};

const Operation kOperations[] = {
    {"DialChosenNumber",
     [](OperationTest& t) { t.lift(); },
     [](app::Brain& b) { b.DialNumber("15"); },
     {"/FTT6SS?*15"},
     InCall,
     [](OperationTest& t) {
         EXPECT_TRUE(t.h.pbx.phone(15).ringing);
         EXPECT_EQ(t.brain().calls().currentNumber, "15");
     }},
    {"DialTypedNumber",
     [](OperationTest& t) {
         t.lift();
         t.brain().modes().typedNumber = "15";
         t.brain().modes().SetMode(NumberEntry);
     },
     [](app::Brain& b) { b.DialTypedNumber(); },
     {"/FTT6SS?*15"},
     InCall,
     [](OperationTest& t) { EXPECT_EQ(t.brain().modes().typedNumber, ""); }},
    {"RedialSendsTheStoredDigits",
     [](OperationTest& t) {
         t.lift();
         t.dial("601222333");
         t.atExchange([&] { t.h.pbx.hangUp(CallsFixture::kOwn); });
     },
     [](app::Brain& b) { b.Redial(); },
     {"/FTT6SS?*0601222333"},
     Dialling,
     [](OperationTest& t) {
         EXPECT_EQ(t.brain().calls().currentNumber, "601222333");
         EXPECT_TRUE(t.h.pbx.phone(CallsFixture::kOwn).ringing);  // lift the handset for it
     }},
    {"Release",
     [](OperationTest& t) { t.cityCallAnswered(); },
     [](app::Brain& b) { b.Release(); },
     {"/FTTCSS?0"},
     Idle,
     [](OperationTest& t) { EXPECT_EQ(t.h.pbx.cityLine(1).state, pbxsim::CityState::Free); }},
    {"RejectRingingCall",
     [](OperationTest& t) {
         t.atExchange([&] { t.h.pbx.ringFromCity(1, "601222333", CallsFixture::kOwn); });
         ASSERT_EQ(t.brain().modes().displayMode(), CallInfo);
     },
     [](app::Brain& b) { b.RejectCall(); },
     {"/FTTCSS?0"},
     Idle,
     [](OperationTest& t) {
         ASSERT_EQ(t.h.received.count(), 1);
         EXPECT_EQ(t.h.received.entries()[0].number, "601222333");
         EXPECT_EQ(t.h.missed.count(), 0);  // rejected, not missed
         EXPECT_EQ(t.brain().calls().missedCount, 0);
     }},
    {"SwapToTheSecondCall",
     [](OperationTest& t) {
         t.cityCallAnswered();
         t.atExchange([&] { t.h.pbx.ringFromCity(2, "500100200", CallsFixture::kOwn); });
         ASSERT_EQ(t.brain().modes().waitingSelection, 1);
     },
     [](app::Brain& b) { b.SwapToWaiting(); },
     {"/FTTDSS?5"},
     InCall,
     [](OperationTest& t) {
         EXPECT_EQ(t.ownLine().connectedTo(), 18);
         EXPECT_EQ(t.ownLine().waiting2().party, 17);
         EXPECT_TRUE(t.ownLine().waiting2().offline);
     }},
    {"ReleaseTheSecondCall",
     [](OperationTest& t) {
         t.cityCallAnswered();
         t.atExchange([&] { t.h.pbx.ringFromCity(2, "500100200", CallsFixture::kOwn); });
     },
     [](app::Brain& b) { b.ReleaseWaiting(); },
     {"/FTTCSS?2"},
     InCall,
     [](OperationTest& t) {
         EXPECT_EQ(t.brain().modes().waitingSelection, 0);
         EXPECT_EQ(t.h.pbx.cityLine(2).state, pbxsim::CityState::Free);
         EXPECT_EQ(t.ownLine().connectedTo(), 17);
     }},
    {"HoldAndDial",
     [](OperationTest& t) {
         t.cityCallAnswered();
         t.dial("15");
         ASSERT_EQ(t.brain().modes().displayMode(), QuestionInCall);
         t.mark();
     },
     [](app::Brain& b) { b.HoldAndDial(); },
     {"/FTTDSS?0", "/FTT6SS?*15"},
     InCall,
     [](OperationTest& t) {
         EXPECT_EQ(t.ownLine().waiting2().party, 17);  // the city call waits on hold
         EXPECT_TRUE(t.h.pbx.phone(15).ringing);
     }},
    {"ReleaseAndDial",
     [](OperationTest& t) {
         t.cityCallAnswered();
         t.dial("15");
         t.mark();
     },
     [](app::Brain& b) { b.ReleaseAndDial(); },
     {"/FTTCSS?1", "/FTT6SS?*15"},
     InCall,
     [](OperationTest& t) {
         EXPECT_EQ(t.h.pbx.cityLine(1).state, pbxsim::CityState::Free);
         EXPECT_TRUE(t.h.pbx.phone(15).ringing);
     }},
    {"LeaveWaitingStateAndDial",
     [](OperationTest& t) {
         t.atExchange([&] { t.h.pbx.callExtension(15, CallsFixture::kOwn); });
         t.dial("16");
         ASSERT_EQ(t.brain().modes().displayMode(), QuestionWaitingLine);
         t.mark();
     },
     [](app::Brain& b) { b.LeaveWaitingAndDial(); },
     {"/FTTCSS?1", "/FTT6SS?*16"},
     Dialling,
     [](OperationTest& t) {
         EXPECT_FALSE(t.h.pbx.phone(15).offHook && t.h.pbx.phone(15).connectedTo != 0);
         EXPECT_EQ(t.brain().calls().currentNumber, "16");
     }},
    {"ResumeHeldCall",
     [](OperationTest& t) {
         t.heldCityCall();
         ASSERT_EQ(t.brain().modes().displayMode(), QuestionHeld);
         EXPECT_EQ(t.brain().modes().question(), "Masz zawieszone połączenie. Co chcesz z nim zrobić?");
         t.mark();
     },
     [](app::Brain& b) { b.ResumeHeld(); },
     {"/FTTDSS?2"},
     CallInfo,
     [](OperationTest& t) { EXPECT_TRUE(t.h.view.ringing); }},
    {"ReleaseHeldCall",
     [](OperationTest& t) {
         t.heldCityCall();
         t.mark();
     },
     [](app::Brain& b) { b.ReleaseHeld(); },
     {"/FTTCSS?1"},
     Idle,
     [](OperationTest& t) { EXPECT_EQ(t.h.pbx.cityLine(1).state, pbxsim::CityState::Free); }},
    {"EnterCallQueue",
     [](OperationTest& t) {
         t.busyFifteen();
         t.dial("15");
         ASSERT_EQ(t.brain().modes().displayMode(), QuestionBusy);
         t.mark();
     },
     [](app::Brain& b) { b.EnterCallQueue(); },
     {"/FTTHSS?15"},
     Idle,
     [](OperationTest& t) {
         EXPECT_TRUE(t.brain().protocol().settings().callQueue.contains(15));
         EXPECT_EQ(t.brain().queuedNumber(), 0);
     }},
    {"IntrudeWithTheHandsetUp",
     [](OperationTest& t) {
         t.busyFifteen();
         t.lift();
         t.dial("15");
         t.mark();
     },
     [](app::Brain& b) { b.Intrude(); },
     {"/FTTMSS?*08115"},
     InCall,
     [](OperationTest& t) {
         EXPECT_EQ(t.h.pbx.phone(CallsFixture::kOwn).connectedTo, t.lineOf(15));
         EXPECT_EQ(t.brain().modes().leftKey(), "");
     }},
    {"StartAutoRedial",
     [](OperationTest& t) {
         for (int c = 1; c <= 4; ++c) {
             t.atExchange([&] { t.h.pbx.ringFromCity(c, "70000000" + std::to_string(c), 20 + c); });
         }
         t.dial("601222333");
         ASSERT_EQ(t.brain().modes().displayMode(), QuestionCityLineBusy);
         t.mark();
     },
     [](app::Brain& b) { b.StartAutoRedial(); },
     {},
     Idle,
     [](OperationTest& t) {
         ASSERT_TRUE(t.brain().autoRedialActive());
         t.h.runWhenDue(10000);  // the interval: the redial leaves with the stored digits
         EXPECT_THAT(t.sent(), ElementsAreArray(t.commands({"/FTT6SS?*0601222333"})));
     }},
    {"StopAutoRedial",
     [](OperationTest& t) { t.autoRedialQuestion(); },
     [](app::Brain& b) { b.StopAutoRedial(); },
     {},
     Idle,
     [](OperationTest& t) { EXPECT_FALSE(t.brain().autoRedialActive()); }},
    {"KeepAutoRedialRestartsTheWait",
     [](OperationTest& t) {
         t.autoRedialQuestion();
         t.h.runWhenDue(4000);
     },
     [](app::Brain& b) { b.KeepAutoRedial(); },
     {},
     Idle,
     [](OperationTest& t) {
         ASSERT_TRUE(t.brain().autoRedialActive());
         EXPECT_EQ(static_cast<std::int32_t>(t.brain().timers().autoRedialDue() - t.h.clock.now()),
                   10000 - 300);
     }},
    {"HideNumber",
     [](OperationTest&) {},
     [](app::Brain& b) { b.HideNumber(); },
     {"/FTTMSS?*091"},
     Idle,
     [](OperationTest& t) { EXPECT_TRUE(t.brain().numberHidden()); }},
    {"RedirectTheCurrentCall",
     [](OperationTest& t) { t.cityCallAnswered(); },
     [](app::Brain& b) { b.RedirectCallTo("16"); },
     {"/FTTJSS?*16"},
     Idle,
     [](OperationTest& t) {
         EXPECT_TRUE(t.h.pbx.phone(16).ringing);
         EXPECT_EQ(t.h.pbx.phone(16).connectedTo, 17);
     }},
    {"DoNotDisturbButton",
     [](OperationTest&) {},
     [](app::Brain& b) { b.MemoClick(3); },
     {"/FTTMSS?*071"},
     Idle,
     [](OperationTest& t) {
         ASSERT_TRUE(t.ownLine().dnd());
         t.mark();
         t.act([&] { t.brain().MemoClick(3); });  // on: the button switches it off
         EXPECT_THAT(t.sent(), ElementsAreArray(t.commands({"/FTTMSS?*070"})));
         EXPECT_FALSE(t.ownLine().dnd());
     }},
    {"FunctionKeyButton",
     [](OperationTest&) {},
     [](app::Brain& b) { b.MemoClick(6); },
     {"/F21ASS"},
     Idle,
     [](OperationTest& t) {
         t.mark();
         t.act([&] { t.brain().MemoClick(7); });  // its key has no port: nothing
         EXPECT_THAT(t.sent(), IsEmpty());
     }},
};

TEST_P(OperationTest, SendsItsCommandAndFollowsTheExchange)
{
    const Operation& op = GetParam();
    op.setUp(*this);
    if (HasFatalFailure()) {
        return;
    }
    mark();
    act([&] { op.action(brain()); });
    EXPECT_THAT(sent(), ElementsAreArray(commands(op.commands)));
    EXPECT_EQ(mode(), op.modeAfter);
    op.check(*this);
}

INSTANTIATE_TEST_SUITE_P(CallControl, OperationTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& row) { return row.param.name; });

}  // namespace
}  // namespace e2e
