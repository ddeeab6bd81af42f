// Pictures of the face in a few situations, written to <build>/screenshots for people to look
// at (normal and double density). The checks only make sure each picture was written.
#include <gtest/gtest.h>

#include <QDir>

#include "FaceFixture.h"
#include "app/DisplayModes.h"
#include "ui/face/FaceComposer.h"
#include "ui/face/FacePictures.h"

namespace ui::test {
namespace {

class ScreenshotTest : public FaceFixture {
protected:
    ScreenshotTest()
    {
        QDir().mkpath(QStringLiteral(ROVIZOV_SCREENSHOTS));
        labelButtons();
        addContact("Anna", "Nowak", "Biuro Rachunkowe Sp. z o.o.", "601234567", "komórka");
        addContact("Piotr", "Wiśniewski", "", "13", "wewnętrzny");
        addContact("", "", "Hurtownia Elektryczna", "223344556", "");
        harness.received.add("601234567", "Anna", "Nowak", "komórka");
        harness.received.add("13", "Piotr", "Wiśniewski", "wewnętrzny");
        harness.received.add("500600700", "", "", "");
        // As the program's start sets them.
        harness.received.setVisibleRows(2);
        harness.book.setVisibleRows(4);
    }

    void addContact(const char* first, const char* last, const char* company, const char* number,
                    const char* label)
    {
        data::Kontakt k;
        k.firstName = first;
        k.lastName = last;
        k.company = company;
        k.numbers.push_back({number, label});
        k.computeFlags();
        harness.book.addLocal(k);
        harness.book.sort();
        harness.book.showAll();
    }

    // The face now, at the normal and at double density.
    void shoot(const char* name, bool extended = false)
    {
        const QImage& normal = draw(extended);
        const QString base = QStringLiteral(ROVIZOV_SCREENSHOTS "/") + QString::fromUtf8(name);
        EXPECT_TRUE(normal.save(base + QStringLiteral(".png"))) << name;
        if (!dense_.hasDoubleDensity()) {
            QString problem;
            ASSERT_TRUE(dense_.load(QStringLiteral(ROVIZOV_IMAGES), &problem, true)) << problem.toStdString();
        }
        QImage twice;
        FaceComposer(fonts_).compose(window.lastFrame(), dense_, 2, twice);
        EXPECT_TRUE(twice.save(base + QStringLiteral("@2x.png"))) << name;
    }

    FacePictures dense_;
    QtTextMeasurer fonts_;
};

TEST_F(ScreenshotTest, IdleFace)
{
    shoot("face_idle");
}

TEST_F(ScreenshotTest, ReceivedCallsList)
{
    harness.brain->modes().SetMode(app::mode::ReceivedList);
    harness.received.resetSelection();
    harness.received.moveDown();
    harness.received.moveDown();
    shoot("face_call_list");
}

TEST_F(ScreenshotTest, RingingCall)
{
    ASSERT_TRUE(harness.pbx.ringFromCity(1, "601234567", kOwn));
    harness.settle();
    // Until the LED is lit in its blink.
    for (int i = 0; i < 30 && !harness.brain->timers().ringLamp(); ++i) {
        harness.advance(50);
    }
    shoot("face_ringing");
}

TEST_F(ScreenshotTest, CallInProgressWithAWaitingCall)
{
    ASSERT_TRUE(harness.pbx.ringFromCity(1, "601234567", kOwn));
    harness.settle();
    ASSERT_TRUE(harness.pbx.answer(kOwn));
    harness.settle();
    ASSERT_TRUE(harness.pbx.ringFromCity(2, "223344556", kOwn));
    harness.settle();
    harness.brain->modes().setWaitingSelection(1);
    shoot("face_in_call");
}

TEST_F(ScreenshotTest, ExtendedFaceWithStatusIcons)
{
    harness.pbx.setDoNotDisturb(kOwn, true);
    harness.settle();
    harness.brain->modes().SkinAsk(true, app::mode::QuestionBusy,
                                   "Wybrany abonent ma zajętą linię. Czy zapisać do kolejki wywołań?", "Tak",
                                   "Nie");
    serviceMode = true;
    shoot("face_extended", true);
}

}  // namespace
}  // namespace ui::test
