// The program's message box: the button layouts by flags, the size rules, and how modal and
// modeless boxes answer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "ui/kit/Messageboxunit.h"

namespace guitest {
namespace {

using ui::kit::BoxResult;
using ui::kit::TFormMessageBox;
namespace mb = ui::kit::mb;

struct LayoutCase {
    unsigned flags;
    const char* captions[3];  // nullptr: hidden
    BoxResult results[3];
    int widthClass;
};

TEST(MessageBox, ButtonsFollowTheFlags)
{
    const LayoutCase cases[] = {
        {mb::Ok, {nullptr, "&OK", nullptr}, {BoxResult::None, BoxResult::Ok, BoxResult::None}, 99},
        {mb::OkCancel, {"&OK", nullptr, "&Anuluj"}, {BoxResult::Ok, BoxResult::None, BoxResult::Cancel}, 189},
        {mb::AbortRetryIgnore,
         {"&Anuluj", "&Ponów", "&Ignoruj"},
         {BoxResult::Cancel, BoxResult::Retry, BoxResult::Ignore},
         279},
        {mb::YesNoCancel,
         {"&Tak", "&Nie", "&Anuluj"},
         {BoxResult::Yes, BoxResult::No, BoxResult::Cancel},
         279},
        {mb::YesNo, {"&Tak", nullptr, "&Nie"}, {BoxResult::Yes, BoxResult::None, BoxResult::No}, 189},
        {mb::RetryCancel,
         {"&Ponów", nullptr, "&Anuluj"},
         {BoxResult::Retry, BoxResult::None, BoxResult::Cancel},
         189},
    };
    for (const LayoutCase& c : cases) {
        for (int i = 0; i < 3; ++i) {
            if (c.captions[i] == nullptr) {
                continue;
            }
            TFormMessageBox box;
            QSignalSpy answered(&box, &TFormMessageBox::answered);
            box.showMessage(QStringLiteral("Tekst"), QStringLiteral("Tytuł"), c.flags, true);
            for (int b = 0; b < 3; ++b) {
                EXPECT_EQ(box.button(b + 1)->isVisible(), c.captions[b] != nullptr)
                    << c.flags << " button " << b;
                if (c.captions[b] != nullptr) {
                    EXPECT_EQ(box.button(b + 1)->text(), QString::fromUtf8(c.captions[b]));
                }
            }
            EXPECT_GE(box.labelText()->width(), c.widthClass);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Tytuł"));
            QTest::mouseClick(box.button(i + 1), Qt::LeftButton);
            ASSERT_EQ(answered.count(), 1);
            EXPECT_EQ(answered.at(0).at(0).value<BoxResult>(), c.results[i]);
            EXPECT_FALSE(box.isVisible());
        }
    }
}

TEST(MessageBox, ButtonsSitEvenlyAroundTheCentre)
{
    TFormMessageBox box;
    box.showMessage(QStringLiteral("?"), QStringLiteral("x"), mb::YesNoCancel, false);
    int centre = box.width() / 2;
    EXPECT_EQ(box.button(2)->x(), centre - TFormMessageBox::kButtonWidth / 2);
    EXPECT_EQ(box.button(2)->x() - box.button(1)->geometry().right() - 1, 15);
    EXPECT_EQ(box.button(3)->x() - box.button(2)->geometry().right() - 1, 15);
    EXPECT_EQ(box.height() - box.button(1)->geometry().bottom() - 1, 8);

    box.showMessage(QStringLiteral("?"), QStringLiteral("x"), mb::YesNo, false);
    centre = box.width() / 2;
    EXPECT_EQ(centre - box.button(1)->geometry().right() - 1, 7);
    EXPECT_EQ(box.button(3)->x() - centre, 8);
    box.close();
}

TEST(MessageBox, TextWidthLiesBetweenTheWidthClassAndTheScreen)
{
    TFormMessageBox box;
    box.showMessage(QStringLiteral("Ok"), QString(), mb::Ok, false);
    EXPECT_EQ(box.labelText()->width(), 99);  // a short text in a one-button box

    const int screenLimit = box.screen()->availableGeometry().width() - 200;
    box.showMessage(QString(400, QLatin1Char('W')), QString(), mb::Ok | mb::IconError, false);
    EXPECT_EQ(box.labelText()->width(), screenLimit);  // one long word: as wide as allowed

    // Several lines: the label is as high as the text and the icon is centred beside it.
    box.showMessage(QStringLiteral("jeden\ndwa\ntrzy\ncztery"), QString(), mb::Ok | mb::IconInformation,
                    false);
    EXPECT_GE(box.labelText()->height(), 4 * box.labelText()->fontMetrics().height());
    box.close();
}

TEST(MessageBox, ModelessBoxClosesOnItsButtonWithoutAnswering)
{
    TFormMessageBox box;
    QSignalSpy answered(&box, &TFormMessageBox::answered);
    box.showMessage(QStringLiteral("Brak"), QStringLiteral("Brak łączności z centralą"),
                    mb::Ok | mb::IconExclamation, false);
    EXPECT_FALSE(box.isModal());
    QTest::mouseClick(box.button(2), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(answered.count(), 0);
    EXPECT_EQ(box.boxResult(), BoxResult::Ok);
}

TEST(MessageBox, EscapeAnswersNothing)
{
    TFormMessageBox box;
    QSignalSpy answered(&box, &TFormMessageBox::answered);
    box.showMessage(QStringLiteral("?"), QString(), mb::YesNo | mb::IconQuestion, true);
    QTest::keyClick(&box, Qt::Key_Escape);
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.at(0).at(0).value<BoxResult>(), BoxResult::None);
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace guitest
