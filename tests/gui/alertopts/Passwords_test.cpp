// The passwords window against the substitute exchange: a right and a wrong old password, the
// checks before anything is sent, and what the kinds allow.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ShellRig.h"
#include "ui/options/Unithasla.h"

namespace {

using guitest::openBoxes;

// Each test starts logged in with the passwords window opened from its menu. TearDown closes every
// message box still open, so a box left over from one test cannot add to the openBoxes() count of
// the next.
class PasswordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs if the login fails or the window
        // does not appear.
        ASSERT_TRUE(rig.logIn());
        rig.main->menus().MenuHasla->trigger();
        ASSERT_TRUE(w().isVisible());
    }
    void TearDown() override
    {
        for (ui::kit::TFormMessageBox* b : openBoxes()) {
            b->close();
        }
    }

    // Fetched from the shell on each call rather than kept, so every check reads the window the
    // shell currently holds.
    ui::TFormHasla& w() { return rig.main->passwords(); }

    // Sets all three fields at once; the third test types and inserts instead, to see what each
    // kind filters.
    void type(const char* oldPassword, const char* newPassword, const char* repeated)
    {
        w().EditHasloStare->setText(QString::fromUtf8(oldPassword));
        w().EditHasloNowe->setText(QString::fromUtf8(newPassword));
        w().EditHasloNowe2->setText(QString::fromUtf8(repeated));
    }

    // Sends the change and waits for the exchange's answer.
    bool change()
    {
        // The click must switch the status to "Transmisja..." and disable the button before any
        // event is processed. So false means the window refused before sending, for example with a
        // message box, or answered at once. The pump then waits until the button is enabled again,
        // which marks the exchange's answer; its result says whether that happened in time.
        w().ButtonZmien->click();
        if (w().LabelStatus->text() != QStringLiteral("Transmisja...") || w().ButtonZmien->isEnabled()) {
            return false;
        }
        return rig.pumpUntil([&] { return w().ButtonZmien->isEnabled(); });
    }

    QColor statusColour() const
    {
        // The window colours the label through its palette's WindowText role: red after a failure
        // and green after a success, as the first test checks.
        return rig.main->passwords().LabelStatus->palette().color(QPalette::WindowText);
    }

    guitest::ShellRig rig;
};

TEST_F(PasswordsTest, ARightOldPasswordChangesItAWrongOneDoesNot)
{
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Zmiana hasła"));
    // On opening, the first kind (index 0) is the chosen one.
    EXPECT_TRUE(w().kindButtons[0]->isChecked());

    // The exchange holds the phone password 000000, so an old password of 999999 must be refused.
    type("999999", "123456", "123456");
    ASSERT_TRUE(change());
    EXPECT_EQ(w().LabelStatus->text(), QStringLiteral("Błąd. Hasło nie zmienione!"));
    EXPECT_EQ(statusColour(), QColor(255, 0, 0));
    EXPECT_EQ(w().EditHasloStare->text(), QStringLiteral("999999"));  // kept for another try
    EXPECT_EQ(rig.pbx.users().find("jan")->phonePassword, "000000");

    // Only the old password is corrected; the new one and its repetition still hold 123456 from
    // the first attempt.
    w().EditHasloStare->setText(QStringLiteral("000000"));
    ASSERT_TRUE(change());
    EXPECT_EQ(w().LabelStatus->text(), QStringLiteral("Hasło zmienione"));
    EXPECT_EQ(statusColour(), QColor(0, 128, 0));
    // A success empties the fields, unlike the failure above, which keeps the old password for
    // another try.
    EXPECT_EQ(w().EditHasloStare->text(), QString());
    EXPECT_EQ(w().EditHasloNowe->text(), QString());
    EXPECT_EQ(rig.pbx.users().find("jan")->phonePassword, "123456");

    // The program's own password: eight characters, letters allowed in the old one.
    w().setKind(1);
    type("tajne", "nowe8zna", "nowe8zna");
    ASSERT_TRUE(change());
    EXPECT_EQ(w().LabelStatus->text(), QStringLiteral("Hasło zmienione"));
    // Kind 1 writes the user's password field, not phonePassword.
    EXPECT_EQ(rig.pbx.users().find("jan")->password, "nowe8zna");
}

TEST_F(PasswordsTest, NothingIsSentWithoutBothPasswordsOrWithDifferentRepetitions)
{
    // Only commands logged after this point are checked, so anything sent during login does not
    // count.
    const std::size_t before = rig.pbx.commandLog().size();
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        const char* repeated;
        const char* caption;
    };
    // Three refusals: an empty old password, an empty new password with an empty repetition, and a
    // repetition one digit shorter than the new one.
    for (const Case& c :
         {Case{"", "123456", "123456", "Nie podano haseł"}, Case{"000000", "", "", "Nie podano haseł"},
          Case{"000000", "123456", "12345", "Nowe hasła są różne"}}) {
        type(c.oldPassword, c.newPassword, c.repeated);
        w().ButtonZmien->click();
        const auto boxes = openBoxes();
        // Exactly one box must be open. Each round closes its box, so a second box would mean two
        // refusals, or one left from the round before.
        ASSERT_EQ(boxes.size(), 1u) << c.caption;
        EXPECT_EQ(boxes[0]->windowTitle(), QString::fromUtf8(c.caption));
        // The box's button at index 1 closes it; afterwards the change button must still be
        // enabled, since nothing is in flight.
        boxes[0]->button(1)->click();
        EXPECT_TRUE(w().ButtonZmien->isEnabled());
    }
    // The predicate never holds, so this runs the full 50 rounds. That gives a request sent by
    // mistake time to reach the exchange's log.
    rig.pumpUntil([] { return false; }, 50);
    const std::vector<pbxsim::LoggedCommand>& log = rig.pbx.commandLog();
    // The test takes a logged command with 'L' as its fifth character to be a sent change. The
    // size check keeps text[4] in range for shorter commands.
    EXPECT_TRUE(
        std::none_of(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
                     [](const pbxsim::LoggedCommand& c) { return c.text.size() > 4 && c.text[4] == 'L'; }));
}

TEST_F(PasswordsTest, TheKindDecidesLengthAndLettersAndAChoiceEmptiesTheFields)
{
    // Kind 0 drops letters keystroke by keystroke: "12ab34" keeps the digits "1234".
    QTest::keyClicks(w().EditHasloStare, QStringLiteral("12ab34"));
    EXPECT_EQ(w().EditHasloStare->text(), QStringLiteral("1234"));
    w().EditHasloNowe->setText(QStringLiteral("x"));
    // Choosing another kind empties the fields, including the new password set just before.
    w().kindButtons[1]->click();
    EXPECT_EQ(w().EditHasloStare->text(), QString());
    EXPECT_EQ(w().EditHasloNowe->text(), QString());
    // Kind 1 accepts letters but stops at eight characters: of the nine keys "12abCD345", the
    // final 5 is refused, leaving "12abCD34".
    QTest::keyClicks(w().EditHasloStare, QStringLiteral("12abCD345"));
    EXPECT_EQ(w().EditHasloStare->text(), QStringLiteral("12abCD34"));
    for (QLineEdit* e : {w().EditHasloStare, w().EditHasloNowe, w().EditHasloNowe2}) {
        EXPECT_EQ(e->maxLength(), 8);
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    }
    w().kindButtons[3]->click();
    // Kind 3 limits the fields to six characters.
    EXPECT_EQ(w().EditHasloNowe2->maxLength(), 6);
    w().EditHasloStare->insert(QStringLiteral("1a"));  // a paste takes nothing the kind refuses
    // The whole insert is refused, so not even its digit "1" is kept and the field stays empty.
    EXPECT_EQ(w().EditHasloStare->text(), QString());
}

TEST_F(PasswordsTest, AChangeOnItsWayOutlivesClosingTheWindow)
{
    type("000000", "654321", "654321");
    // The window is closed while the request is still waiting for the exchange's answer.
    w().ButtonZmien->click();
    w().ButtonZamknij->click();
    EXPECT_FALSE(w().isVisible());
    rig.main->menus().MenuHasla->trigger();
    // Reopened before the answer, the window shows the same pending state: the button is disabled
    // and the typed passwords are kept.
    EXPECT_FALSE(w().ButtonZmien->isEnabled());
    EXPECT_EQ(w().EditHasloNowe->text(), QStringLiteral("654321"));

    ASSERT_TRUE(rig.pumpUntil([&] { return w().ButtonZmien->isEnabled(); }));
    EXPECT_EQ(w().LabelStatus->text(), QStringLiteral("Hasło zmienione"));
    // Once the answer has been shown, closing and reopening gives a fresh window: the button is
    // enabled and the fields are empty.
    w().close();
    rig.main->menus().MenuHasla->trigger();
    EXPECT_TRUE(w().ButtonZmien->isEnabled());
    EXPECT_EQ(w().EditHasloStare->text(), QString());

    // Logging out closes it.
    rig.main->menus().MenuLogout->trigger();
    // Logging out hides the window even though the menu reopened it.
    EXPECT_FALSE(w().isVisible());
}

}  // namespace
