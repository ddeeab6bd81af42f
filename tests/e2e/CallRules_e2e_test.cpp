// The finer rules of the call operations: the pause before a city line is seized again, an
// intrusion that waits for the handset, what a speed-dial button does in each situation, the
// password change, and operations on a phone that is not ready.
#include "CallsFixture.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace app::mode;

class CallRulesTest : public CallsFixture {
protected:
    void SetUp() override
    {
        h.settings.buttons[0] = {app::MemoButton::SpeedDial, "Jan", {"601222333"}};
        h.settings.buttons[1] = {app::MemoButton::SpeedDial, "Pusty", {}};
        CallsFixture::SetUp();
    }
};

// Releasing a city call to dial an external number again gives the city line 1.5 s.
TEST_F(CallRulesTest, ReleaseAndDialAnExternalNumberWaitsForTheCityLine)
{
    cityCallAnswered();
    dial("500100200");
    ASSERT_EQ(mode(), QuestionInCall);
    mark();
    act([&] { brain().ReleaseAndDial(); }, 3000);
    ASSERT_THAT(sent(), ElementsAreArray(commands({"/FTTCSS?1", "/FTT6SS?*0500100200"})));
    const auto& log = h.pbx.commandLog();
    const std::int32_t gap = static_cast<std::int32_t>(log[log.size() - 1].at - log[log.size() - 2].at);
    EXPECT_GE(gap, 1500);
    EXPECT_LE(gap, 1600);
}

TEST_F(CallRulesTest, IntrusionWithTheHandsetDownWaitsForIt)
{
    busyFifteen();
    dial("15");
    ASSERT_EQ(mode(), QuestionBusy);
    mark();
    act([&] { brain().Intrude(); });
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mode(), LiftHandset);
    EXPECT_EQ(brain().modes().leftKey(), "");

    lift();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*08115"})));
    EXPECT_EQ(h.pbx.phone(kOwn).connectedTo, lineOf(15));
    EXPECT_EQ(mode(), InCall);
}

TEST_F(CallRulesTest, SpeedDialButtonFollowsTheDisplay)
{
    // Idle: the number is dialled.
    mark();
    act([&] { brain().MemoClick(1); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*0601222333"})));

    // A button without a number does nothing (it would dial the access digit alone).
    brain().modes().SetMode(Idle);
    mark();
    act([&] { brain().MemoClick(2); });
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mode(), Idle);

    // While a call is being set up: nothing.
    brain().modes().SetMode(Dialling);
    act([&] { brain().MemoClick(1); });
    EXPECT_THAT(sent(), IsEmpty());

    // In the redirect entry: the current call goes to the number.
    cityCallAnswered();
    brain().modes().SetMode(RedirectEntry);
    mark();
    act([&] { brain().MemoClick(1); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTJSS?*0601222333"})));
}

TEST_F(CallRulesTest, PasswordChangeAndItsResult)
{
    mark();
    ASSERT_TRUE(brain().changePassword('1', "000000", "4321"));
    EXPECT_TRUE(brain().passwordChangePending());
    EXPECT_FALSE(brain().changePassword('1', "000000", "4321"));  // one at a time
    h.afterInput();
    h.runWhenDue(300);
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTLSS?1000000"
                                                   "4321--"})));
    EXPECT_EQ(h.view.passwordResults, std::vector<bool>{true});
    EXPECT_FALSE(brain().passwordChangePending());

    act([&] { brain().changePassword('1', "000000", "9999"); });  // the old one is 4321 now
    EXPECT_EQ(h.view.passwordResults, (std::vector<bool>{true, false}));
}

// A conference control queued just before the change: its answer carries the same event
// letter and takes every queued command of that letter with it. The change is sent all the
// same, and only its own answer reaches the passwords window.
TEST_F(CallRulesTest, PasswordChangeBehindAConferenceControlIsNotLost)
{
    mark();
    brain().protocol().conferenceControl('4', "");
    ASSERT_TRUE(brain().changePassword('1', "000000", "4321"));
    h.afterInput();
    h.runWhenDue(6000);
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTLSS?4",
                                                   "/FTTLSS?1000000"
                                                   "4321--"})));
    EXPECT_EQ(h.view.passwordResults, std::vector<bool>{true});
}

// Nothing acts on a phone that is logged out, whatever a window answers late.
TEST_F(CallRulesTest, OperationsDoNothingWhenLoggedOut)
{
    brain().MenuLogout();
    mark();
    brain().DialNumber("15");
    brain().MemoClick(1);
    brain().HideNumber();
    brain().applyPickup(15);
    brain().applyRedirect({true, false, 15});
    EXPECT_FALSE(brain().changePassword('1', "000000", "1"));
    h.runWhenDue(300);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_TRUE(brain().protocol().queue().empty());
}

}  // namespace
}  // namespace e2e
