// "Przekierowanie wywołań" and "Przejęcie wywołania" over a logged-in telephone: what they
// refuse (and stay open for), what "Z ksiażki" accepts, what OK makes the exchange do, and
// that leaving them sends nothing.
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "CallWindowsRig.h"
#include "app/DisplayModes.h"
#include "telephony/forms/Unitprzejeciewywolania.h"
#include "telephony/forms/Unitredirect.h"

namespace guitest {
namespace {

using telephony::forms::TFormPrzejecieWywolania;
using telephony::forms::TFormRedirect;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Reaches the two windows through the main form.
class RedirectPickupWindows : public CallWindowsTest {
protected:
    TFormRedirect& redirect() { return *main().redirectWindow(); }
    TFormPrzejecieWywolania& pickup() { return *main().pickupWindow(); }
};

TEST_F(RedirectPickupWindows, RedirectRefusalsKeepTheWindowOpenWithTheNumberToCorrect)
{
    // checked is the state of the redirect box. shownAfter is the field as read back: "2x" is read
    // as 0, so the field shows "0".
    struct Case {
        bool checked;
        const char* typed;
        const char* shownAfter;  // the field shows the number as it was read
        const char* refusal;
    } cases[] = {
        {true, "9", "9", "Wprowadź prawidłowy numer abonenta 10-25"},
        {true, "2x", "0", "Wprowadź prawidłowy numer abonenta 10-25"},
        {true, "12", "12", "Nie możesz przekierować rozmowy do samego siebie"},
        {false, "26", "26", "Wprowadź prawidłowy numer abonenta 10-25"},
        {false, "12", "12", "Nie możesz przekierować rozmowy do samego siebie"},
    };
    clickButton(kRedirectButton);
    ASSERT_TRUE(redirect().isVisible());
    for (const Case& c : cases) {
        // The state is set directly, without the clicks that the checkbox handlers would run.
        redirect().CheckboxOn->setChecked(c.checked);
        redirect().EditAbonent->setText(QString::fromUtf8(c.typed));
        // mouseClick, unlike click(), moves focus to OK. The focus check below then proves that
        // the window put the focus back itself.
        QTest::mouseClick(redirect().ButtonOk, Qt::LeftButton);  // the focus goes to the button
        EXPECT_EQ(refusal(redirect()), error(c.refusal)) << c.typed;
        EXPECT_TRUE(redirect().isVisible()) << c.typed;
        // The number to correct, or the box that lets it be corrected.
        EXPECT_TRUE(
            (c.checked ? static_cast<QWidget*>(redirect().EditAbonent) : redirect().CheckboxOn)->hasFocus())
            << c.typed;
        EXPECT_EQ(redirect().EditAbonent->text(), QString::fromUtf8(c.shownAfter)) << c.typed;
    }
    // Escape closes the window after the refusals, and nothing reaches the exchange.
    QTest::keyClick(&redirect(), Qt::Key_Escape);
    EXPECT_FALSE(redirect().isVisible());
    settle();
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(RedirectPickupWindows, RedirectOnAndOffReachTheExchange)
{
    clickButton(kRedirectButton);
    // Nothing is redirected yet: the box is clear and what it enables is off.
    EXPECT_FALSE(redirect().CheckboxOn->isChecked());
    EXPECT_FALSE(redirect().EditAbonent->isEnabled());
    EXPECT_FALSE(redirect().ButtonKsiazka->isEnabled());
    EXPECT_FALSE(redirect().RadioGroupRodzaj->isEnabled());
    // A real mouse click near the box's left edge, at mid-height. It toggles the box the way a
    // user would and enables the fields it controls.
    QTest::mouseClick(redirect().CheckboxOn, Qt::LeftButton, {},
                      QPoint(5, redirect().CheckboxOn->height() / 2));
    EXPECT_TRUE(redirect().EditAbonent->isEnabled());
    EXPECT_TRUE(redirect().LabelWewnetrzny->isEnabled());
    // Switching on selects the permanent kind by default.
    EXPECT_TRUE(redirect().RadioStale->isChecked());
    redirect().EditAbonent->setText(QStringLiteral("15"));
    redirect().ButtonOk->click();
    EXPECT_FALSE(redirect().isVisible());
    settle();
    // A single command goes out, and the exchange records 15 as the permanent target.
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*04115"})));
    EXPECT_EQ(rig.pbx.phone(kOwn).permanentTarget, 15);

    // It opens with what the exchange reported; a temporary redirect replaces it.
    mark();
    // Reopening shows what the exchange reported: on, 15, permanent.
    clickButton(kRedirectButton);
    EXPECT_TRUE(redirect().CheckboxOn->isChecked());
    EXPECT_EQ(redirect().EditAbonent->text(), QStringLiteral("15"));
    EXPECT_TRUE(redirect().RadioStale->isChecked());
    // The temporary kind with 23 sends a different command.
    redirect().RadioChwilowe->click();
    redirect().EditAbonent->setText(QStringLiteral("23"));
    redirect().ButtonOk->click();
    settle();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*05123"})));

    // Switched off: the temporary redirect that is on is named.
    mark();
    clickButton(kRedirectButton);
    EXPECT_EQ(redirect().EditAbonent->text(), QStringLiteral("23"));
    EXPECT_TRUE(redirect().RadioChwilowe->isChecked());
    // Unticking disables the number. OK sends the off command for the temporary redirect, and the
    // exchange clears its temporary target to 0.
    redirect().CheckboxOn->click();
    EXPECT_FALSE(redirect().EditAbonent->isEnabled());
    redirect().ButtonOk->click();
    settle();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*05023"})));
    EXPECT_EQ(rig.pbx.phone(kOwn).temporaryTarget, 0);
}

TEST_F(RedirectPickupWindows, NumbersFromTheBookAreCheckedLikeTypedOnes)
{
    clickButton(kRedirectButton);
    redirect().CheckboxOn->click();
    const struct {
        const char* picked;
        const char* refusal;  // nullptr: taken into the field
    } redirectCases[] = {
        {"12", "Nie możesz przekierowywać rozmów od samego siebie."},
        {"30", "Wybierz prawidłowy numer wewnętrzny abonenta 10-25."},
        {"16", nullptr},
    };
    // Each pick is either refused or copied into the field, and the window stays open in both
    // cases. The field ends up holding 16, the only accepted pick.
    for (const auto& c : redirectCases) {
        redirect().ButtonKsiazka->click();
        pickFromBook(&redirect(), QString::fromUtf8(c.picked));
        EXPECT_EQ(refusal(redirect()), c.refusal ? std::optional(error(c.refusal)) : std::nullopt)
            << c.picked;
        EXPECT_TRUE(redirect().isVisible());
    }
    EXPECT_EQ(redirect().EditAbonent->text(), QStringLiteral("16"));
    redirect().ButtonCancel->click();

    clickButton(kPickupButton);
    ASSERT_TRUE(pickup().isVisible());
    pickup().ButtonKsiazka->click();
    // The user's own number is refused, and the choice stays on "Ostatni".
    pickFromBook(&pickup(), QStringLiteral("12"));
    EXPECT_EQ(refusal(pickup()), error("Nie możesz przyjąć wywołania od samego siebie."));
    EXPECT_TRUE(pickup().RadioButtonOstatni->isChecked());
    pickup().ButtonKsiazka->click();
    // An accepted pick switches the choice to "z abonenta" and fills in the number.
    pickFromBook(&pickup(), QStringLiteral("16"));
    EXPECT_EQ(refusal(pickup()), std::nullopt);
    EXPECT_TRUE(pickup().RadioButtonAbonent->isChecked());  // the book's number means that extension
    EXPECT_EQ(pickup().EditAbonent->text(), QStringLiteral("16"));
    pickup().ButtonCancel->click();
    settle();
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(RedirectPickupWindows, PickupFromAnExtensionWhileOffHook)
{
    // A city call rings extension 16. Then the user lifts the handset, so the pickup happens off
    // hook.
    atExchange([&] { rig.pbx.ringFromCity(1, "601222333", 16); });
    atExchange([&] { rig.pbx.liftHandset(kOwn); });
    mark();
    clickButton(kPickupButton);
    ASSERT_TRUE(pickup().isVisible());
    // The window opens on "Ostatni" with focus on it.
    EXPECT_TRUE(pickup().RadioButtonOstatni->isChecked());
    EXPECT_TRUE(pickup().RadioButtonOstatni->hasFocus());

    // A click into the number chooses "z abonenta".
    QTest::mouseClick(pickup().EditAbonent, Qt::LeftButton);
    EXPECT_TRUE(pickup().RadioButtonAbonent->isChecked());
    // 9 lies outside 10-25 and is refused, and the window stays open.
    QTest::keyClicks(pickup().EditAbonent, QStringLiteral("9"));
    pickup().ButtonOk->click();
    EXPECT_EQ(refusal(pickup()), error("Wprowadź prawidłowy numer abonenta 10-25"));
    EXPECT_TRUE(pickup().isVisible());

    pickup().EditAbonent->setText(QStringLiteral("16"));
    // 16 is accepted. The window closes, a single command goes out, and 16 stops ringing.
    pickup().ButtonOk->click();
    EXPECT_FALSE(pickup().isVisible());
    settle();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTMSS?*02016"})));
    EXPECT_FALSE(rig.pbx.phone(16).ringing);
}

TEST_F(RedirectPickupWindows, PickupOfTheLastCallOnHookWaitsForTheHandset)
{
    atExchange([&] { rig.pbx.ringFromCity(1, "601222333", 15); });
    mark();
    clickButton(kPickupButton);
    // On hook, OK sends nothing. The telephone enters LiftToPickUp and keeps 0 as the pickup
    // number for the last call.
    pickup().ButtonOk->click();
    settle();
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(brain().modes().displayMode(), app::mode::LiftToPickUp);
    EXPECT_EQ(brain().pickupNumber(), 0);
}

// Leaving a window with valid input in it, by Esc or "Anuluj", asks the exchange nothing.
TEST_F(RedirectPickupWindows, EscAndAnulujSendNothing)
{
    struct Filled {
        telephony::forms::CallWindow* window;
        QWidget* field;
        QPushButton* cancel;
    };
    // Each lambda opens one window, fills it with valid input, and returns what is needed to leave
    // it.
    const std::function<Filled()> fillIn[] = {
        [&] {
            clickButton(kRedirectButton);
            redirect().CheckboxOn->setChecked(true);
            redirect().EditAbonent->setText(QStringLiteral("15"));
            return Filled{&redirect(), redirect().EditAbonent, redirect().ButtonCancel};
        },
        [&] {
            clickButton(kPickupButton);
            pickup().RadioButtonAbonent->setChecked(true);
            pickup().EditAbonent->setText(QStringLiteral("16"));
            return Filled{&pickup(), pickup().EditAbonent, pickup().ButtonCancel};
        },
    };
    // Both windows are left both ways, four rounds in all. Escape goes to the number field, which
    // has the input in it.
    for (const bool escape : {true, false}) {
        for (const auto& fill : fillIn) {
            const Filled w = fill();
            ASSERT_TRUE(w.window->isVisible());
            if (escape) {
                QTest::keyClick(w.field, Qt::Key_Escape);
            } else {
                w.cancel->click();
            }
            EXPECT_FALSE(w.window->isVisible()) << w.window->windowTitle().toStdString();
        }
    }
    settle();
    EXPECT_THAT(sent(), IsEmpty());
    // No window leaves the telephone in a waiting mode; the display is back to Idle.
    EXPECT_EQ(brain().modes().displayMode(), app::mode::Idle);
}

TEST_F(RedirectPickupWindows, WindowsFollowAlwaysOnTop)
{
    for (const bool onTop : {true, false}) {
        // The setting is read when the window opens. Both the window and its refusal box follow
        // it.
        rig.config.setAlwaysOnTop(onTop);
        clickButton(kRedirectButton);
        EXPECT_EQ(redirect().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        redirect().CheckboxOn->setChecked(true);
        redirect().EditAbonent->setText(QStringLiteral("9"));
        redirect().ButtonOk->click();
        EXPECT_EQ(redirect().errorBox()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // The box is answered, so the next round starts with no refusal showing.
        refusal(redirect());
        redirect().ButtonCancel->click();
    }
}

// Logging out closes an open window: its answer would be for a phone that is gone, and it
// must not come back with the face at the next login.
TEST_F(RedirectPickupWindows, LogoutClosesAnOpenWindow)
{
    clickButton(kRedirectButton);
    redirect().CheckboxOn->click();
    // The picker is left open over the window, so the logout has to close a nested dialog as well.
    redirect().ButtonKsiazka->click();
    brain().MenuLogout();
    settle();
    EXPECT_FALSE(brain().loggedIn());
    EXPECT_TRUE(redirect().isHidden());
    // Every dialog owned by the window, the picker included, is hidden.
    for (QDialog* d : redirect().findChildren<QDialog*>()) {
        EXPECT_TRUE(d->isHidden()) << d->objectName().toStdString();
    }
}

}  // namespace
}  // namespace guitest
