// The alert, the ring and the options in the running shell: a call from the substitute
// exchange shows the alert while another program is in front, a click on the face hides it,
// and every way the ringing ends stops the ring and takes the alert away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ShellRig.h"
#include "ui/RingSound.h"
#include "ui/alert/CallAlert.h"
#include "ui/face/FaceWindow.h"
#include "ui/options/Unitoptions.h"

namespace {

class ShellAlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.logIn());
        // Another program is in front: no window of the telephone is active.
        QApplication::setActiveWindow(nullptr);
    }

    ui::TFormAlert& alert() { return rig.main->alert().window(); }
    bool ringing() { return rig.main->ring().ringing(); }

    guitest::ShellRig rig;
};

TEST_F(ShellAlertTest, ARingingCallShowsTheAlertUntilItIsAnswered)
{
    ASSERT_EQ(rig.main->alert().kind(), ui::CallAlert::Kind::Window);
    rig.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(rig.pumpUntil([&] { return alert().shown(); }));
    EXPECT_TRUE(ringing());
    EXPECT_TRUE(alert().isVisible());
    EXPECT_EQ(alert().combinedText(), "\f1bDzwoni\f0b\r\n601222333");
    EXPECT_TRUE(alert().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(alert().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    rig.pbx.answer(12);
    ASSERT_TRUE(rig.pumpUntil([&] { return !ringing(); }));
    EXPECT_FALSE(alert().isVisible());
}

TEST_F(ShellAlertTest, AClickOnTheFaceOrALogoutTakesItAway)
{
    rig.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(rig.pumpUntil([&] { return alert().shown(); }));
    rig.main->hideAlert();
    EXPECT_FALSE(alert().isVisible());
    EXPECT_TRUE(ringing());

    // A click on the alert brings the telephone to the front.
    rig.pbx.giveUp(1);
    ASSERT_TRUE(rig.pumpUntil([&] { return !ringing(); }));
    rig.main->face()->hide();
    rig.pbx.ringFromCity(2, "500100200", 12);
    ASSERT_TRUE(rig.pumpUntil([&] { return alert().shown(); }));
    QTest::mouseClick(&alert(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(rig.main->face()->isVisible());

    rig.main->menus().MenuLogout->trigger();
    EXPECT_FALSE(ringing());
    EXPECT_FALSE(alert().isVisible());
}

TEST_F(ShellAlertTest, WhileTheTelephoneIsInFrontTheAlertStaysAway)
{
    QApplication::setActiveWindow(rig.main->face());
    rig.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(rig.pumpUntil([&] { return ringing(); }));
    rig.pumpUntil([] { return false; }, 20);
    EXPECT_FALSE(alert().isVisible());
}

TEST_F(ShellAlertTest, TheMenusOpenTheOptionsAndPasswords)
{
    rig.main->menus().MenuOpcje->trigger();
    EXPECT_TRUE(rig.main->options().isVisible());
    rig.main->options().ButtonCancel->click();
    rig.main->menus().TryOpcje->trigger();
    EXPECT_TRUE(rig.main->options().isVisible());
    rig.main->options().ButtonCancel->click();
}

}  // namespace
