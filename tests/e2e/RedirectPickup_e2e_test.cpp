// Redirecting the user's calls and taking over calls that ring elsewhere, through the
// programmable buttons and their windows, against the substitute exchange.
#include "CallsFixture.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace app::mode;

class RedirectPickupTest : public CallsFixture {
protected:
    void SetUp() override
    {
        h.settings.buttons[0].kind = app::MemoButton::Redirect;
        h.settings.buttons[1].kind = app::MemoButton::PickupFrom;
        h.settings.buttons[2].kind = app::MemoButton::Pickup;
        CallsFixture::SetUp();
    }
    // Opens the redirect window, lets `edit` change it, confirms it.
    void redirect(const std::function<void(telephony::RedirectDialog&)>& edit)
    {
        act([&] { brain().MemoClick(1); });
        ASSERT_FALSE(h.view.redirectDialogs.empty());
        telephony::RedirectDialog dialog = h.view.redirectDialogs.back();
        edit(dialog);
        ASSERT_FALSE(dialog.ok());
        mark();
        act([&] { brain().applyRedirect(dialog.choice()); });
    }
    const telephony::RedirectDialog& lastRedirectDialog() const { return h.view.redirectDialogs.back(); }
};

TEST_F(RedirectPickupTest, PermanentAndTemporaryRedirectOnAndOffWithTheIcons)
{
    redirect([](telephony::RedirectDialog& d) {
        EXPECT_FALSE(d.checked());  // nothing redirected yet
        d.setChecked(true);
        d.setEditText("15");
    });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*04115"})));
    EXPECT_EQ(brain().permanentRedirectIcon(), (app::RedirectIcon{true, 15}));
    EXPECT_EQ(brain().temporaryRedirectIcon(), app::RedirectIcon{});
    EXPECT_EQ(h.pbx.phone(kOwn).permanentTarget, 15);

    redirect([](telephony::RedirectDialog& d) {
        EXPECT_EQ(d.editText(), "15");
        EXPECT_EQ(d.kindIndex(), 0);
        EXPECT_TRUE(d.checked());
        d.setKindIndex(1);
        d.setEditText("23");
    });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*05123"})));
    EXPECT_EQ(brain().temporaryRedirectIcon(), (app::RedirectIcon{true, 23}));
    EXPECT_EQ(brain().permanentRedirectIcon(), app::RedirectIcon{});  // the two exclude each other

    // Switching off names the temporary redirect that is on: code 4 would leave it on.
    redirect([](telephony::RedirectDialog& d) {
        EXPECT_EQ(d.editText(), "23");
        EXPECT_EQ(d.kindIndex(), 1);
        d.setChecked(false);
    });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*05023"})));
    EXPECT_EQ(brain().temporaryRedirectIcon(), app::RedirectIcon{});
    EXPECT_EQ(h.pbx.phone(kOwn).temporaryTarget, 0);

    redirect([](telephony::RedirectDialog& d) {
        d.setChecked(true);
        d.setEditText("15");
    });
    redirect([](telephony::RedirectDialog& d) { d.setChecked(false); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*04015"})));
    EXPECT_EQ(brain().permanentRedirectIcon(), app::RedirectIcon{});
    EXPECT_EQ(h.pbx.phone(kOwn).permanentTarget, 0);
}

// A target outside the extensions shows as a plain mark.
TEST_F(RedirectPickupTest, RedirectToANumberThatIsNoExtensionShowsAPlainMark)
{
    const pbx::LoginValues& v = brain().protocol().loginValues();
    h.sendFrameAsPbx("F" + hexByte(v.terminalId) + "M" + std::string(v.loginCodeText()) + "\x06" + "a04130");
    EXPECT_EQ(brain().permanentRedirectIcon(), (app::RedirectIcon{true, 0}));
}

TEST_F(RedirectPickupTest, PickupOfTheLastRingingCall)
{
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", 15); });
    lift();
    mark();
    act([&] { brain().MemoClick(3); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*010"})));
    EXPECT_FALSE(h.pbx.phone(15).ringing);
    EXPECT_EQ(ownLine().connectedTo(), 17);
    EXPECT_EQ(mode(), InCall);
}

TEST_F(RedirectPickupTest, PickupFromAChosenExtension)
{
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", 16); });
    atExchange([&] { h.pbx.ringFromCity(2, "500100200", 15); });  // the last one to ring
    lift();
    act([&] { brain().MemoClick(2); });
    ASSERT_EQ(h.view.pickupDialogs.size(), 1u);
    telephony::PrzejecieDialog dialog = h.view.pickupDialogs.back();
    dialog.selectExtension();
    dialog.setEditText("16");
    ASSERT_FALSE(dialog.ok());
    mark();
    act([&] { brain().applyPickup(dialog.pickupNumber()); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*02016"})));
    EXPECT_FALSE(h.pbx.phone(16).ringing);
    EXPECT_TRUE(h.pbx.phone(15).ringing);
    EXPECT_EQ(ownLine().connectedTo(), 17);
}

TEST_F(RedirectPickupTest, PreparedPickupIsSentWhenTheHandsetIsLifted)
{
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", 15); });
    mark();
    act([&] { brain().MemoClick(3); });
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mode(), LiftToPickUp);
    EXPECT_EQ(brain().pickupNumber(), 0);

    lift();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*010"})));
    EXPECT_EQ(ownLine().connectedTo(), 17);
    EXPECT_EQ(mode(), InCall);
}

TEST_F(RedirectPickupTest, PreparedPickupFromAChosenExtensionIsSentWhenTheHandsetIsLifted)
{
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", 16); });
    act([&] { brain().MemoClick(2); });
    telephony::PrzejecieDialog dialog = h.view.pickupDialogs.back();
    ASSERT_FALSE(dialog.fromBook("16"));  // picking it in the book selects "z abonenta"
    ASSERT_FALSE(dialog.ok());
    mark();
    act([&] { brain().applyPickup(dialog.pickupNumber()); });
    EXPECT_EQ(mode(), LiftToPickUp);
    EXPECT_EQ(brain().pickupNumber(), 16);
    lift();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*02016"})));
}

TEST_F(RedirectPickupTest, PreparedPickupWithoutTheHandsetWithinTenSecondsSendsNothing)
{
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", 15); });
    mark();
    act([&] { brain().MemoClick(3); });
    const platform::Tick shown = h.clock.now();
    const auto gone = h.runWhenDueUntil([&] { return mode() != LiftToPickUp; }, 11000);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(static_cast<std::int32_t>(*gone - shown), 10000 - 300, 60);
    lift();
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_TRUE(h.pbx.phone(15).ringing);
}

class NoRightsTest : public CallsFixture {
protected:
    void SetUp() override
    {
        permissions = 0;
        h.settings.buttons[0].kind = app::MemoButton::DoNotDisturb;
        h.settings.buttons[1].kind = app::MemoButton::PickupFrom;
        h.settings.buttons[2].kind = app::MemoButton::Pickup;
        CallsFixture::SetUp();
    }
};

TEST_F(NoRightsTest, DoNotDisturbAndPickupsShowTheNotice)
{
    for (const int button : {1, 2, 3}) {
        act([&] { brain().MemoClick(button); });
        EXPECT_TRUE(brain().timers().noPermissionNotice()) << button;
        h.runWhenDue(3000);
    }
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_TRUE(h.view.pickupDialogs.empty());
}

}  // namespace
}  // namespace e2e
