// Every dial result the exchange can give (event K), provoked through the substitute
// exchange, and what the display makes of it.
#include "CallsFixture.h"

namespace e2e {
namespace {

using namespace app::mode;

class DialResultTest;

struct DialResult {
    int code;
    std::function<void(DialResultTest&)> provoke;
    int mode;
    std::string question;  // the question text, for the questions
    std::string left;
    std::string right;
};

void PrintTo(const DialResult& r, std::ostream* os)
{
    *os << "result " << r.code;
}

class DialResultTest : public CallsFixture, public ::testing::WithParamInterface<DialResult> {
public:
    void SetUp() override
    {
        h.settings.buttons[0] = {app::MemoButton::GroupCall, "Serwis", {"15", "16"}};
        CallsFixture::SetUp();
    }
    void allCityLinesBusy()
    {
        for (int c = 1; c <= 4; ++c) {
            atExchange([&] { h.pbx.ringFromCity(c, "70000000" + std::to_string(c), 20 + c); });
        }
    }
};

const DialResult kResults[] = {
    {0,
     [](DialResultTest& t) {
         t.cityCallAnswered();
         t.dial("15");
     },
     QuestionInCall, "Prowadzisz w tej chwili rozmowę. Co chcesz z nią zrobić?", "Zawieś", "Rozłącz"},
    {1,
     [](DialResultTest& t) {
         t.atExchange([&] { t.h.pbx.setDoNotDisturb(15, true); });
         t.dial("15");
     },
     Unreachable, "", "", ""},
    {2,
     [](DialResultTest& t) {
         t.busyFifteen();
         t.dial("15");
     },
     QuestionBusy,
     "Wybrany abonent ma zajętą linię. Czy zapisać do kolejki wywołań?\r\nOK - wejście z zerwaniem "
     "połączenia",
     "Tak", "Nie"},
    {3,
     [](DialResultTest& t) {
         t.allCityLinesBusy();
         t.dial("601222333");
     },
     QuestionCityLineBusy, "Linia miejska jest zajęta. Czy uaktywnić funkcję AutoRedial?", "Tak", "Nie"},
    {4,
     [](DialResultTest& t) {
         t.h.pbx.setExternalBusy("601222333", true);
         t.dial("601222333");
     },
     QuestionCityNumberBusy, "Wybrany numer miejski jest zajęty. Czy uaktywnić funkcję AutoRedial?", "Tak",
     "Nie"},
    {5, [](DialResultTest& t) { t.dial("99"); }, InvalidNumber, "", "", ""},
    {6,
     [](DialResultTest& t) {
         t.atExchange([&] { t.h.pbx.setFaulty(CallsFixture::kOwn, true); });
         t.dial("15");
     },
     NoFurtherCall, "", "", ""},
    {7,
     [](DialResultTest& t) {
         t.atExchange([&] { t.h.pbx.callExtension(15, CallsFixture::kOwn); });
         t.dial("16");
     },
     QuestionWaitingLine,
     "Twoja linia znajduje sie w stanie oczekiwania na rozmowę. Czy zakończyć bieżące połączenie i wybrać "
     "numer?",
     "Tak", "Nie"},
    {8,
     [](DialResultTest& t) {
         t.lift();
         t.act([&] { t.brain().MemoClick(1); });
         t.h.runWhenDue(30000);  // nobody answers: the exchange gives the group up
     },
     GroupFailed, "", "", ""},
    {9,
     [](DialResultTest& t) {
         // Only an exchange that refuses a conference by itself says so: the phone does not
         // try one without the permission.
         const pbx::LoginValues& v = t.brain().protocol().loginValues();
         t.h.sendFrameAsPbx("F" + hexByte(v.terminalId) + "K" + std::string(v.loginCodeText()) + "\x02" +
                            "a9");
     },
     ConferenceFailed, "", "", ""},
    {10,
     [](DialResultTest& t) {
         t.lift();
         t.act([&] { t.brain().MemoClick(1); });
     },
     GroupConnecting, "", "", ""},
};

TEST_P(DialResultTest, ShowsWhatTheResultMeans)
{
    const DialResult& r = GetParam();
    r.provoke(*this);
    EXPECT_EQ(mode(), r.mode);
    if (!r.question.empty()) {
        EXPECT_EQ(brain().modes().question(), r.question);
        EXPECT_EQ(brain().modes().leftKey(), r.left);
        EXPECT_EQ(brain().modes().rightKey(), r.right);
    }
}

INSTANTIATE_TEST_SUITE_P(CallControl, DialResultTest, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<DialResult>& row) {
                             return "Result" + std::to_string(row.param.code);
                         });

// The timed notices go after 5 s, back to what the own line shows.
TEST_F(DialResultTest, NoticesLastFiveSeconds)
{
    atExchange([&] { h.pbx.setDoNotDisturb(15, true); });
    lift();
    dial("15");
    ASSERT_EQ(mode(), Unreachable);
    const platform::Tick shown = h.clock.now();
    const std::optional<platform::Tick> gone =
        h.runWhenDueUntil([&] { return mode() != Unreachable; }, 10000);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(static_cast<std::int32_t>(*gone - shown), 5000 - 300, 60);
}

class NoIntrusionTest : public CallsFixture {
protected:
    void SetUp() override
    {
        permissions = pbxsim::permission::kAll & ~pbxsim::permission::kIntrusion;
        CallsFixture::SetUp();
    }
};

// Without the right to intrude the busy question offers only the queue, and the green key
// shows the no-permission notice instead of intruding.
TEST_F(NoIntrusionTest, BusyQuestionWithoutTheIntrusionLine)
{
    busyFifteen();
    dial("15");
    EXPECT_EQ(brain().modes().question(), "Wybrany abonent ma zajętą linię. Czy zapisać do kolejki wywołań?");
    mark();
    act([&] { brain().Intrude(); });
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(brain().timers().noPermissionNotice());
}

// A held call reported while the display says that a dial failed mentions the failure.
TEST_F(DialResultTest, HeldCallAfterAFailedDialSaysSo)
{
    cityCallAnswered();
    act([&] { brain().protocol().holdKey('0'); });
    atExchange([&] { h.pbx.setDoNotDisturb(15, true); });
    dial("15");
    ASSERT_EQ(mode(), Unreachable);
    const pbx::LoginValues& v = brain().protocol().loginValues();
    h.sendFrameAsPbx("F" + hexByte(v.terminalId) + "D" + std::string(v.loginCodeText()) + "\x01" + "4");
    EXPECT_EQ(mode(), QuestionHeld);
    EXPECT_EQ(brain().modes().question(),
              "Nie mozna zrealizować połączenia. Masz zawieszone połączenie. Co chcesz z nim zrobić?");
    EXPECT_EQ(brain().modes().leftKey(), "Przywróć");
    EXPECT_EQ(brain().modes().rightKey(), "Rozłącz");
}

}  // namespace
}  // namespace e2e
