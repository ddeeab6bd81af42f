// The login window on a real brain and the substitute exchange: the key rules of the two
// fields, Enter, Esc and "Anuluj", the switch to the face and back, the tray's state.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ShellRig.h"
#include "ui/LoginWindow.h"
#include "ui/TrayIcon.h"
#include "ui/face/FaceWindow.h"

namespace guitest {
namespace {

struct Typing {
    const char* typed;
    const char* user;      // what the user ID field keeps
    const char* password;  // what the password field keeps
};

class LoginTest : public ::testing::Test {
protected:
    ui::LoginWindow& login() { return *rig.main->login(); }
    ShellRig rig;
};

TEST_F(LoginTest, FieldsKeepOnlyWhatTheRulesAllow)
{
    const Typing cases[] = {
        {"jan_1", "jan_1", "jan1"},                  // '_' in the user ID only
        {"a b-c", "abc", "abc"},                     // blanks and punctuation never
        {"Zażółć9", "Za9", "Za9"},                   // Polish letters never
        {"abcdefghijkl", "abcdefghij", "abcdefgh"},  // the field limits
    };
    for (const Typing& c : cases) {
        login().EditUser->clear();
        login().EditPass->clear();
        typeText(login().EditUser, QString::fromUtf8(c.typed));
        typeText(login().EditPass, QString::fromUtf8(c.typed));
        EXPECT_EQ(login().EditUser->text().toStdString(), c.user) << c.typed;
        EXPECT_EQ(login().EditPass->text().toStdString(), c.password) << c.typed;
    }
    // Backspace is typing too, and with Ctrl held every key passes.
    QTest::keyClick(login().EditUser, Qt::Key_Backspace);
    QTest::keyClick(login().EditUser, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(login().EditUser->text().toStdString(), "abcdefghi");
}

TEST_F(LoginTest, EnterLogsInOnlyOnceTheExchangeAnswers)
{
    QTest::keyClicks(login().EditUser, QStringLiteral("jan"));
    QTest::keyClicks(login().EditPass, QStringLiteral("tajne"));
    ASSERT_FALSE(login().ButtonOk->isEnabled());
    QTest::keyClick(login().EditPass, Qt::Key_Return);
    EXPECT_EQ(login().page(), 0);
    EXPECT_FALSE(rig.brain->protocol().loginPending());

    ASSERT_TRUE(rig.findPbx());
    EXPECT_TRUE(login().ButtonOk->isEnabled());
    EXPECT_EQ(login().statusText(), QStringLiteral("Obsługuję centralę Centrala"));
    QTest::keyClick(login().EditPass, Qt::Key_Return);
    EXPECT_EQ(login().page(), 1);
    EXPECT_TRUE(login().EditPass->text().isEmpty());
    ASSERT_TRUE(
        rig.pumpUntil([&] { return rig.brain->loggedIn() && !rig.brain->protocol().synchronising(); }));

    // The face replaces the login window, and the tray follows the own line.
    EXPECT_TRUE(rig.main->faceLayout());
    EXPECT_TRUE(rig.main->face()->isVisible());
    EXPECT_FALSE(login().isVisible());
    // The own line's first report follows the synchronisation.
    EXPECT_TRUE(rig.pumpUntil(
        [&] { return rig.main->tray()->tip() == QStringLiteral("RovizovVKL - słuchawka odlożona"); }));
    EXPECT_EQ(rig.main->tray()->picture(), 1);

    rig.main->menus().MenuLogout->trigger();
    EXPECT_FALSE(rig.main->faceLayout());
    EXPECT_FALSE(rig.main->face()->isVisible());
    EXPECT_TRUE(login().isVisible());
    EXPECT_EQ(login().page(), 0);
    EXPECT_EQ(rig.main->tray()->picture(), 0);
    EXPECT_EQ(rig.main->tray()->tip(), QStringLiteral("RovizovVKL - wylogowany"));
}

TEST_F(LoginTest, EscapeOnTheLoggingInPageGivesUpTheAttempt)
{
    ASSERT_TRUE(rig.findPbx());
    QTest::keyClick(&login(), Qt::Key_Escape);  // on page 0: nothing
    EXPECT_EQ(login().page(), 0);

    login().EditUser->setText(QStringLiteral("jan"));
    login().EditPass->setText(QStringLiteral("tajne"));
    QTest::mouseClick(login().ButtonOk, Qt::LeftButton);
    ASSERT_EQ(login().page(), 1);
    QTest::keyClick(&login(), Qt::Key_Escape);
    EXPECT_EQ(login().page(), 0);
    // The reply on its way no longer logs in.
    for (int i = 0; i < 200; ++i) {
        rig.round();
    }
    EXPECT_FALSE(rig.brain->loggedIn());
}

TEST_F(LoginTest, AnulujAndClosingTheWindowEndTheProgram)
{
    QSignalSpy quit(rig.main.get(), &ui::TFormMain::quitRequested);
    QTest::mouseClick(login().ButtonCancel, Qt::LeftButton);
    login().close();
    EXPECT_EQ(quit.count(), 2);
    EXPECT_TRUE(login().isVisible());  // ending is the program's job, after its shutdown
}

TEST_F(LoginTest, WrongPasswordSaysSoAndReturnsToTheFields)
{
    ASSERT_TRUE(rig.findPbx());
    rig.brain->ButtonOkClick("jan", "zle");
    ASSERT_TRUE(rig.pumpUntil([] { return !openBoxes().empty(); }));
    ui::kit::TFormMessageBox* box = openBoxes().front();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Logowanie"));
    EXPECT_EQ(box->labelText()->text(), QStringLiteral("Zła nazwa użytkownika lub hasło"));
    EXPECT_EQ(login().page(), 0);
    box->button(2)->click();
    EXPECT_TRUE(openBoxes().empty());
}

TEST_F(LoginTest, HidingWithoutANotificationAreaMinimises)
{
    // The offscreen platform has no notification area, as some desktops have none.
    ASSERT_FALSE(rig.main->tray()->available());
    rig.main->hideWindow();
    QApplication::processEvents();
    EXPECT_TRUE(login().isVisible());
    EXPECT_TRUE(login().isMinimized());
    rig.main->restoreWindow();
    EXPECT_FALSE(login().isMinimized());
}

}  // namespace
}  // namespace guitest
