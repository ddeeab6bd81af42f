// The alert window offscreen, on a desktop the test describes: its size from the text, its
// place beside the panel, the slide, the fade, the click, and the picture it draws.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "app/AlertText.h"
#include "ui/alert/CallAlert.h"
#include "ui/alert/Unitalert.h"
#include "ui/face/QtTextMeasurer.h"

namespace {

// A full-HD screen with a 30-pixel panel at the bottom.
const app::AlertScreen kScreen{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};

class AlertWindowTest : public ::testing::Test {
protected:
    ui::AlertDesktop desktop()
    {
        return {[] { return std::vector<app::AlertScreen>{kScreen}; },
                [] { return std::optional<app::Rect>(); }, [this] { return phoneActive; }};
    }

    // Runs the slide to its end; the number of steps it took.
    int slide()
    {
        int steps = 0;
        while (alert.appearTimer().isActive() && steps < 1000) {
            alert.TimerAppearTimer();
            ++steps;
        }
        return steps;
    }

    int lineHeight() const { return fonts.lineHeight(app::kTextPx); }

    bool phoneActive = false;
    ui::QtTextMeasurer fonts;
    ui::TFormAlert alert{desktop()};
};

TEST_F(AlertWindowTest, HeightFollowsTheTextAndTheWindowSlidesUpOutOfThePanel)
{
    alert.showAlert("Dzwoni \f1bJan Kowalski\f0b", "");
    ASSERT_TRUE(alert.shown());
    ASSERT_TRUE(alert.isVisible());
    const int h = 2 * lineHeight() + 30;  // "Dzwoni" bold, then the name
    EXPECT_EQ(alert.geometry(), QRect(1920 - 223 - 3, 1051, 223, h));
    EXPECT_TRUE(alert.appearTimer().isActive());
    EXPECT_EQ(alert.appearTimer().interval(), 10);
    EXPECT_EQ(alert.layout().runsWith(app::style::Bold), std::vector<std::string>{"Dzwoni"});

    const int target = 1050 - h - 5;
    EXPECT_EQ(slide(), (1051 - target + 2) / 3);
    EXPECT_EQ(alert.geometry(), QRect(1694, target, 223, h));

    // A waiting call as well: three lines more, and the slide starts again from the panel.
    alert.showAlert("Dzwoni Jan", "Oczekuje - 500100200");
    EXPECT_EQ(alert.height(), 5 * lineHeight() + 30);
    EXPECT_EQ(alert.y(), 1051);
    slide();
    EXPECT_EQ(alert.y(), 1050 - alert.height() - 5);
}

TEST_F(AlertWindowTest, NothingToSayOrTheTelephoneInViewHidesIt)
{
    alert.showAlert("", "");
    EXPECT_FALSE(alert.shown());
    EXPECT_FALSE(alert.isVisible());

    alert.showAlert("Dzwoni Jan", "");
    alert.showAlert("\f1b\f0b", "");
    EXPECT_FALSE(alert.isVisible());
    EXPECT_FALSE(alert.appearTimer().isActive());

    phoneActive = true;
    alert.showAlert("Dzwoni Jan", "");
    EXPECT_FALSE(alert.shown());
    EXPECT_FALSE(alert.isVisible());
    EXPECT_FALSE(alert.appearTimer().isActive());
}

TEST_F(AlertWindowTest, AClickHidesItAndAsksForTheTelephone)
{
    QSignalSpy clicked(&alert, &ui::TFormAlert::clicked);
    alert.showAlert("Dzwoni Jan", "");
    QTest::mouseClick(&alert, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_FALSE(alert.appearTimer().isActive());
}

TEST_F(AlertWindowTest, OpaqueUnderThePointerFadedAfterIt)
{
    alert.showAlert("Dzwoni Jan", "");
    EXPECT_EQ(alert.alpha(), 230);
    alert.pointerOver(true);
    int steps = 0;
    while (alert.fadeTimer().isActive() && steps < 100) {
        alert.TimerFadeTimer();
        ++steps;
    }
    EXPECT_EQ(steps, 3);  // 240, 250, 255
    EXPECT_EQ(alert.alpha(), 255);
    alert.pointerOver(false);
    steps = 0;
    while (alert.fadeTimer().isActive() && steps < 100) {
        alert.TimerFadeTimer();
        ++steps;
    }
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(alert.alpha(), 190);
    EXPECT_DOUBLE_EQ(alert.windowOpacity(), 190 / 255.0);
}

TEST_F(AlertWindowTest, DrawsTheFrameTheTitleBarAndSeeThroughTitleLetters)
{
    alert.showAlert("Dzwoni Jan", "");
    const QImage& img = alert.image();
    ASSERT_EQ(img.size(), alert.size());
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(img.pixelColor(1, 30), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(4, 4), QColor(51, 102, 255));
    EXPECT_EQ(img.pixelColor(8, img.height() - 8), QColor(0xEE, 0xEE, 0xEE));
    int clear = 0;
    for (int y = 3; y < 21; ++y) {
        for (int x = 3; x < img.width() - 3; ++x) {
            clear += qAlpha(img.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(clear, 20) << "the letters of the title let the desktop through";
    EXPECT_EQ(qAlpha(img.pixel(20, 30)), 255);  // the body is opaque
}

TEST(CallAlertWindow, ARepeatedReportNeitherRestartsTheSlideNorBringsItBack)
{
    ui::CallAlert alert(ui::CallAlert::Kind::Window,
                        {[] { return std::vector<app::AlertScreen>{kScreen}; },
                         [] { return std::optional<app::Rect>(); }, [] { return false; }},
                        [] { return QDBusConnection(QStringLiteral("unused")); });
    ui::TFormAlert& w = alert.window();
    alert.show("Dzwoni Jan", "");
    for (int i = 0; i < 1000 && w.appearTimer().isActive(); ++i) {
        w.TimerAppearTimer();
    }
    const int rest = w.y();
    alert.show("Dzwoni Jan", "");
    EXPECT_EQ(w.y(), rest);
    EXPECT_FALSE(w.appearTimer().isActive());

    alert.hide();  // a click on the face
    alert.show("Dzwoni Jan", "");
    EXPECT_FALSE(w.isVisible());
    alert.show("Dzwoni Jan", "Oczekuje - 25");  // something new
    EXPECT_TRUE(w.isVisible());
    alert.show("", "");
    EXPECT_FALSE(w.isVisible());
    alert.show("Dzwoni Jan", "");  // the same caller again, as a new call
    EXPECT_TRUE(w.isVisible());
    alert.hide();
}

}  // namespace
