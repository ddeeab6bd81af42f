#include "ui/face/Unithint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace ui {
namespace {

TEST(Hint, AppearsASecondLaterBesideThePointUnlessAskedAtOnce)
{
    TFormHint hint;
    hint.showHint(81, "\f1bKonferencja\f0b\r\nWłaściciel: 12", 100, 100);
    EXPECT_EQ(hint.geometry().topLeft(), QPoint(115, 115));
    EXPECT_EQ(hint.layout().runsWith(app::style::Bold), std::vector<std::string>{"Konferencja"});
    const int lineHeight = QtTextMeasurer().lineHeight(app::kTextPx);
    EXPECT_EQ(hint.height(), 2 * lineHeight + 10);
    EXPECT_EQ(hint.width(), hint.layout().widest + 10);
    EXPECT_FALSE(hint.isVisible());
    EXPECT_FALSE(hint.isShownFor(81));
    EXPECT_TRUE(hint.appearTimer().isActive());
    EXPECT_EQ(hint.appearTimer().interval(), 1000);
    hint.appear();  // what the timer does when its second is up
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.isShownFor(81));
    EXPECT_FALSE(hint.isShownFor(80));

    hint.showHint(9, "Połączenie lub otwarcie historii wybieranych numerów.", 10, 20, true);
    EXPECT_TRUE(hint.isShownFor(9));
    EXPECT_FALSE(hint.appearTimer().isActive());
    EXPECT_EQ(hint.height(), lineHeight + 10);
    EXPECT_LE(hint.width(), TFormHint::kWidthLimit + 10);

    hint.showHint(9, "");
    EXPECT_FALSE(hint.isVisible());
    EXPECT_FALSE(hint.shown());
}

TEST(Hint, LongTextsWrapAtTheLimit)
{
    TFormHint hint;
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "słowo ";
    }
    hint.showHint(1, text, 0, 0, true);
    EXPECT_LE(hint.layout().widest, TFormHint::kWidthLimit);
    EXPECT_GT(hint.height(), 3 * QtTextMeasurer().lineHeight(app::kTextPx));
    // One endless word does not make an endless window.
    hint.showHint(1, std::string(2000, 'x'), 0, 0, true);
    EXPECT_EQ(hint.width(), TFormHint::kWidthLimit + 10);
    EXPECT_EQ(hint.height(), QtTextMeasurer().lineHeight(app::kTextPx) + 10);
}

TEST(Hint, AClickClosesItAndTellsTheOwner)
{
    TFormHint hint;
    int clicks = 0;
    QObject::connect(&hint, &TFormHint::clicked, [&] { ++clicks; });
    hint.showHint(1, "Rozłączenie lub wymazanie numeru.", 0, 0, true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&hint, &press);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(hint.isVisible());
    EXPECT_FALSE(hint.shown());
}

}  // namespace
}  // namespace ui
