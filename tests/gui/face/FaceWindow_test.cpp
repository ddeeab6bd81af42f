// The composed face, checked by its pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "FaceFixture.h"
#include "app/FaceLayout.h"
#include "common/Bmp.h"
#include "common/FileIo.h"
#include "common/TestFolder.h"
#include "ui/face/Compositor.h"
#include "ui/face/FaceComposer.h"
#include "ui/face/FacePictures.h"

namespace ui::test {
namespace {

namespace fs = std::filesystem;

// The left part of lamp M1's light (a busy lamp has a dark mark in its middle).
const QPoint kLampM1Light{217 + 8, 176 + 7};

enum class LampLight { Green, Red, Dark };

LampLight lampLight(const QColor& c)
{
    if (c.green() > c.red() + 60 && c.green() > 150) {
        return LampLight::Green;
    }
    if (c.red() > c.green() + 60 && c.red() > 120) {
        return LampLight::Red;
    }
    return std::max({c.red(), c.green(), c.blue()}) < 90 ? LampLight::Dark : LampLight::Green;
}

// The build's pictures in a folder of their own, to be spoilt by a test.
class PictureCopy {
public:
    PictureCopy()
    {
        for (const fs::directory_entry& e : fs::directory_iterator(ROVIZOV_IMAGES)) {
            if (e.path().extension() == ".bmp") {
                fs::copy_file(e.path(), folder_ / e.path().filename().string());
            }
        }
    }
    QString path() const { return QString::fromStdString(folder_.path().string()); }
    fs::path operator/(const char* name) const { return folder_ / name; }

private:
    testing_support::TestFolder folder_;
};

using FaceWindowTest = FaceFixture;

TEST_F(FaceWindowTest, ALampShowsTheCityLinesState)
{
    EXPECT_EQ(lampLight(draw().pixelColor(kLampM1Light)), LampLight::Green);  // free after login
    ASSERT_TRUE(harness.pbx.ringFromCity(1, "601234567", kOwn));
    harness.settle();
    EXPECT_EQ(lampLight(draw().pixelColor(kLampM1Light)), LampLight::Red);
    harness.pbx.setCityOutOfService(1, true);
    harness.settle();
    EXPECT_EQ(lampLight(draw().pixelColor(kLampM1Light)), LampLight::Dark);
}

TEST_F(FaceWindowTest, OutsideThePhoneTheWindowIsTransparentAndItsShapeFollows)
{
    const QImage& f = draw();
    EXPECT_EQ(f.size(), QSize(628, 406));
    for (QPoint outside : {QPoint(0, 0), QPoint(627, 0), QPoint(0, 405), QPoint(627, 405)}) {
        EXPECT_EQ(f.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
    }
    EXPECT_EQ(f.pixelColor(300, 380).alpha(), 255);
    const QRegion shape = opaqueRegion(f);
    EXPECT_TRUE(shape.contains(QPoint(300, 200)));
    EXPECT_TRUE(shape.contains(QPoint(30, 30)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(627, 405)));
}

TEST_F(FaceWindowTest, TheDisplayIsOpaqueWhateverPictureLiesBehindIt)
{
    PictureCopy pictures;
    const std::vector<std::uint8_t> clear(628 * 406 * 4, 0);
    ASSERT_TRUE(common::writeFileAtomic(pictures / "main.bmp", common::encodeBmp(628, 406, clear.data())));
    FaceWindow bare;
    QString problem;
    ASSERT_TRUE(bare.loadPictures(pictures.path(), &problem)) << problem.toStdString();
    bare.redraw(data());
    const QImage& f = bare.frame();
    const app::Rect o = app::rect::displayOpaque;
    EXPECT_EQ(countPixels(f, QRect(o.left, o.top, o.width(), o.height()),
                          [](const QColor& c) { return c.alpha() != 255; }),
              0);
    EXPECT_EQ(f.pixelColor(100, 100).alpha(), 0);  // the rest is as transparent as the picture
    // "Gotowy" is drawn on it.
    EXPECT_GT(countPixels(f, QRect(223, 68, 60, 16), [](const QColor& c) { return brightness(c) < 100; }),
              10);
}

class LongStatusTest : public FaceFixture {
protected:
    LongStatusTest() : FaceFixture("Jan Kowalski, Dział Sprzedaży") {}
};

TEST_F(LongStatusTest, AStatusLineTooWideMovesToTheBottomStrip)
{
    const auto bright = [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    const app::Rect status = app::rect::statusLine(false);
    const app::Rect fallback = app::rect::lineFallback(false);
    const QImage& f = draw();
    EXPECT_TRUE(window.lastFrame().statusInFallback);
    EXPECT_EQ(countPixels(f, QRect(status.left, status.top, status.width(), status.height()), bright), 0);
    EXPECT_GT(countPixels(f, QRect(fallback.left, fallback.top, fallback.width(), fallback.height()), bright),
              30);
    // The extended face has room for it in its place.
    const QImage& wide = draw(true);
    EXPECT_FALSE(window.lastFrame().statusInFallback);
    const app::Rect wideStatus = app::rect::statusLine(true);
    EXPECT_GT(
        countPixels(wide, QRect(wideStatus.left, wideStatus.top, wideStatus.width(), wideStatus.height()),
                    bright),
        30);
}

TEST_F(FaceWindowTest, TheExtendedFaceIsWiderAndLabelsAllTwentyFourButtons)
{
    labelButtons();
    const QImage& f = draw(true);
    EXPECT_EQ(f.size(), QSize(797, 406));
    EXPECT_EQ(window.size(), QSize(797, 406));
    const auto ink = [](const QColor& c) { return brightness(c) < 80; };
    for (int b = 1; b <= 24; ++b) {
        const app::Rect r = app::rect::memoLabel(b);
        EXPECT_GT(countPixels(f, QRect(r.left, r.top, r.width(), r.height()), ink), 10) << "button " << b;
    }
    // The window buttons moved with the edge.
    EXPECT_EQ(window.elementAt(QPoint(755 + 12, 21 + 8)), app::element::Close);
    EXPECT_EQ(window.elementAt(QPoint(586 + 12, 21 + 8)), -1);
    const QImage& normal = draw(false);
    EXPECT_EQ(normal.size(), QSize(628, 406));
    EXPECT_EQ(window.size(), QSize(628, 406));
    EXPECT_EQ(window.elementAt(QPoint(586 + 12, 21 + 8)), app::element::Close);
}

TEST_F(FaceWindowTest, ElementsAreHitByTheirPicturesOpaquePixelsOnly)
{
    draw();
    const QPoint key5(264, 277);
    EXPECT_EQ(window.elementAt(key5 + QPoint(22, 12)), 16);
    EXPECT_EQ(window.elementAt(key5), -1);  // the rounded corner is not the key
    // The soft keys act only when the display gives them something to do.
    const QPoint leftSoftKey(234 + 29, 164 + 4);
    EXPECT_EQ(window.elementAt(leftSoftKey), -1);
    harness.brain->modes().SkinAsk(true, 6, "Prowadzisz w tej chwili rozmowę. Co chcesz z nią zrobić?",
                                   "Zawieś", "Rozłącz");
    draw();
    EXPECT_EQ(window.elementAt(leftSoftKey), app::element::LeftSoftKey);
    EXPECT_EQ(window.displayRowAt(QPoint(300, 100)), -1);
}

TEST_F(FaceWindowTest, LooksChangeThePictureShown)
{
    const QPoint inside(264 + 22, 277 + 20);  // below the legend of key 5
    const QColor normal = draw().pixelColor(inside);
    window.setLook(16, app::Look::Pressed);
    EXPECT_EQ(window.lastFrame().elements[16].picture, app::lookSlot(16, app::Look::Pressed));
    EXPECT_NE(window.frame().pixelColor(inside), normal);
    window.setLook(28, app::Look::Hover);  // button 1's strip lights its key
    EXPECT_EQ(window.lastFrame().elements[27].picture, app::lookSlot(27, app::Look::Hover));
    window.resetLooks();
    EXPECT_EQ(window.frame().pixelColor(inside), normal);
    EXPECT_EQ(window.lastFrame().elements[27].picture, app::lookSlot(27, app::Look::Normal));
}

TEST_F(FaceWindowTest, DoubleDensityPicturesComposeAFrameTwiceAsLarge)
{
    draw();
    FacePictures dense;
    QString problem;
    ASSERT_TRUE(dense.load(QStringLiteral(ROVIZOV_IMAGES), &problem, true)) << problem.toStdString();
    ASSERT_TRUE(dense.hasDoubleDensity());
    QtTextMeasurer fonts;
    QImage image;
    FaceComposer(fonts).compose(window.lastFrame(), dense, 2, image);
    EXPECT_EQ(image.size(), QSize(1256, 812));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(lampLight(image.pixelColor(kLampM1Light * 2)), LampLight::Green);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST_F(FaceWindowTest, AMissingOrDamagedPictureIsNamed)
{
    PictureCopy pictures;
    fs::remove(pictures / "key_5.bmp");
    FaceWindow missing;
    QString problem;
    EXPECT_FALSE(missing.loadPictures(pictures.path(), &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("key_5.bmp"))) << problem.toStdString();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Nie mogę otworzyć pliku interfejsu graficznego.")))
        << problem.toStdString();

    std::string file = common::readFile(pictures / "key_6.bmp").data;
    file[28] = 24;  // now a 24-bit picture
    ASSERT_TRUE(common::writeFileAtomic(pictures / "key_6.bmp", file));
    ASSERT_TRUE(
        common::writeFileAtomic(pictures / "key_5.bmp", common::readFile(pictures / "key_4.bmp").data));
    FaceWindow damaged;
    EXPECT_FALSE(damaged.loadPictures(pictures.path(), &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("key_6.bmp"))) << problem.toStdString();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Plik interfejsu graficznego uszkodzony.")))
        << problem.toStdString();
}

}  // namespace
}  // namespace ui::test
