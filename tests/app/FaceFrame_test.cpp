// The face's frame from the real brain, driven by the substitute exchange on loopback.
#include "app/FaceFrame.h"

#include <gtest/gtest.h>

#include <set>

#include "app/FixedMeasurer.h"
#include "data/Konfiguracja.h"
#include "e2e/PhoneHarness.h"

namespace app {
namespace {

constexpr int kOwn = 12;

TEST(RedirectIcons, ShowTheTargetsPictureAndKeepTheLastOneForOtherTargets)
{
    struct Step {
        int temporary;
        int permanent;
        int temporaryPicture;
        bool temporaryVisible;
        int permanentPicture;
        bool permanentVisible;
    };
    const std::vector<Step> steps = {
        {10, 0, 84, true, 100, false},  // the first extension's picture
        {0, 25, 84, false, 115, true},  // the last one's
        {26, 0, 84, true, 115, false},  // no extension: the picture shown before
        {12, 0, 86, true, 115, false}, {9, 0, 86, true, 115, false}, {0, 0, 86, false, 115, false},
    };
    RedirectIcons icons;
    EXPECT_FALSE(icons.temporaryVisible());
    EXPECT_FALSE(icons.permanentVisible());
    for (const Step& s : steps) {
        icons.follow(s.temporary, s.permanent);
        const std::string at = std::to_string(s.temporary) + "/" + std::to_string(s.permanent);
        EXPECT_EQ(icons.temporaryPicture(), s.temporaryPicture) << at;
        EXPECT_EQ(icons.temporaryVisible(), s.temporaryVisible) << at;
        EXPECT_EQ(icons.permanentPicture(), s.permanentPicture) << at;
        EXPECT_EQ(icons.permanentVisible(), s.permanentVisible) << at;
    }
}

TEST(FaceLooks, AProgrammableButtonsStripChangesItsKeyAndOnlyTheRockerHasTwoPressedHalves)
{
    FaceLooks looks;
    looks.set(28, Look::Hover);  // button 1's strip
    EXPECT_EQ(looks.of(27), Look::Hover);
    EXPECT_EQ(lookSlot(27, looks.of(27)), 75);
    EXPECT_EQ(lookSlot(28, looks.of(27)), 77);  // the strip's picture never changes
    looks.set(30, Look::Pressed);               // button 2: the second style
    EXPECT_EQ(lookSlot(29, looks.of(29)), 80);
    looks.set(element::Rocker, Look::PressedLower);
    EXPECT_EQ(lookSlot(element::Rocker, looks.of(element::Rocker)), slot::RockerLowerPressed);
    looks.set(element::GreenKey, Look::PressedLower);
    EXPECT_EQ(lookSlot(element::GreenKey, looks.of(element::GreenKey)), 22);
    looks.reset();
    EXPECT_EQ(looks.of(27), Look::Normal);
}

TEST(FaceLayout, EveryPictureHasItsFileAndEveryElementFitsTheTable)
{
    std::set<std::string> files;
    for (int s = 0; s < kPictureSlots; ++s) {
        files.insert(slotFile(s));
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kPictureSlots));  // 120 distinct names and ""
    EXPECT_EQ(slotFile(120), "");
    EXPECT_EQ(slotFile(23), "key_c.bmp");
    EXPECT_EQ(slotFile(58), "key_9_down.bmp");
    EXPECT_EQ(slotFile(60), "key_book_over.bmp");
    EXPECT_EQ(slotFile(70), "key_hash_down.bmp");
    EXPECT_EQ(slotFile(12), "m3_green.bmp");
    EXPECT_EQ(slotFile(82), "key_updown_bottom_down.bmp");
    EXPECT_EQ(slotFile(99), "icon_redirect_25.bmp");
    EXPECT_EQ(slotFile(100), "icon_redirect_permanent_10.bmp");
    EXPECT_EQ(slotFile(81), "mem2_desc.bmp");
    EXPECT_EQ(elementPlace(26, false).x, 365);
    EXPECT_EQ(elementPlace(26, false).y, 334);
    EXPECT_EQ(elementPlace(50, false).x, 468);  // button 12's strip
    EXPECT_EQ(elementPlace(50, false).y, 66 + 25 * 11);
    EXPECT_EQ(elementPlace(51, true).x, 592);
    EXPECT_EQ(elementPlace(element::Close, true).x, 755);
    EXPECT_EQ(rect::memoLabel(24), (Rect{640, 66 + 25 * 11, 754, 88 + 25 * 11}));
}

class FaceFrameTest : public ::testing::Test {
protected:
    FaceFrameTest() : config(harness.folder), builder(measurer)
    {
        config.setPbxName("Centrala");
        for (std::size_t b = 0; b < 24; ++b) {
            config.setKeyLabel(b, "Przycisk " + std::to_string(b + 1));
        }
        pbxsim::User u = e2e::user("jan", "tajne", kOwn);
        u.name = "Jan Kowalski";
        harness.pbx.addUser(u);
        harness.startPhone();
        EXPECT_TRUE(harness.findPbx());
        EXPECT_TRUE(harness.logIn());
    }

    FaceFrame frame(bool extended = false)
    {
        const FaceData data{*harness.brain,  harness.book, harness.missed, harness.received,
                            harness.dialled, config,       serviceMode};
        return builder.build(data, extended, looks, common::CallTime{});
    }
    const SkinElement& element(const FaceFrame& f, int e) { return f.elements[static_cast<std::size_t>(e)]; }

    e2e::PhoneHarness harness;
    data::Konfiguracja config;
    test::FixedMeasurer measurer;
    FaceFrameBuilder builder;
    FaceLooks looks;
    bool serviceMode = false;
};

TEST_F(FaceFrameTest, TheStatusLineNamesExchangeUserAndNumberAndMovesDownWhenTooWide)
{
    FaceFrame f = frame();
    EXPECT_EQ(f.statusLine.plainText(), "Centrala Centrala - Jan Kowalski [12]");
    EXPECT_FALSE(f.statusInFallback);
    EXPECT_EQ(f.statusLine.clip, rect::statusLine(false));
    EXPECT_TRUE(f.serviceLine.runs.empty());

    config.setPbxName("BIURO-GLOWNE-123");
    serviceMode = true;
    f = frame();
    EXPECT_EQ(f.statusLine.plainText(), "Centrala BIURO-GLOWNE-123 - Jan Kowalski [12]");
    EXPECT_TRUE(f.statusInFallback);  // 45 characters of 5 pixels are more than 217
    EXPECT_EQ(f.statusLine.clip, rect::lineFallback(false));
    EXPECT_EQ(f.serviceLine.plainText(), "TRYB SERWISOWY");
    EXPECT_EQ(f.serviceLine.clip, rect::serviceLine(false));
    EXPECT_EQ(frame(true).statusLine.clip, rect::statusLine(true));  // the extended face has room
}

TEST_F(FaceFrameTest, LampsFollowTheCityLines)
{
    harness.pbx.setCityOutOfService(4, true);
    ASSERT_TRUE(harness.pbx.ringFromCity(1, "601234567", kOwn));
    harness.settle();
    const FaceFrame f = frame();
    EXPECT_EQ(element(f, element::FirstLamp).picture, slot::FirstLamp + 2);          // M1 busy: red
    EXPECT_EQ(element(f, element::FirstLamp + 1).picture, slot::FirstLamp + 3 + 1);  // M2 free: green
    EXPECT_EQ(element(f, element::FirstLamp + 3).picture, slot::FirstLamp + 9);      // M4 out of service
}

TEST_F(FaceFrameTest, TheHandsetLiftedChangesTheBackground)
{
    EXPECT_EQ(frame().background, Background::Main);
    EXPECT_EQ(frame(true).background, Background::Extended);
    ASSERT_TRUE(harness.pbx.liftHandset(kOwn));
    harness.settle();
    EXPECT_EQ(frame().background, Background::MainPickUp);
    EXPECT_EQ(frame(true).background, Background::ExtendedPickUp);
}

TEST_F(FaceFrameTest, TheExtendedFaceShowsTwentyFourButtonsAndMovesItsWindowButtons)
{
    const FaceFrame normal = frame();
    EXPECT_EQ(normal.labels.size(), 12u);
    EXPECT_FALSE(element(normal, element::FirstExtendedMemo).visible);
    EXPECT_TRUE(element(normal, element::LastMemo - 24).visible);
    EXPECT_EQ(element(normal, element::Close).x, 586);

    const FaceFrame wide = frame(true);
    ASSERT_EQ(wide.labels.size(), 24u);
    EXPECT_EQ(wide.labels[23].plainText(), "Przycisk 24");
    EXPECT_EQ(wide.labels[23].clip, rect::memoLabel(24));
    for (int e = element::FirstMemo; e <= element::LastMemo; ++e) {
        EXPECT_TRUE(element(wide, e).visible) << e;
    }
    EXPECT_EQ(element(wide, element::Minimize).x, 720);
    EXPECT_EQ(element(wide, element::Close).x, 755);
}

TEST_F(FaceFrameTest, SoftKeysStatusIconsAndTheRingLedFollowThePhone)
{
    FaceFrame f = frame();
    EXPECT_TRUE(element(f, element::LeftSoftKey).disabled);
    EXPECT_TRUE(element(f, element::RightSoftKey).disabled);
    for (int e = element::RingLed; e <= element::Conference; ++e) {
        EXPECT_FALSE(element(f, e).visible) << e;
    }
    harness.brain->modes().SkinAsk(true, 6, "?", "Zawieś", "");
    ASSERT_TRUE(harness.pbx.ringFromCity(2, "601234567", kOwn));
    harness.pbx.setDoNotDisturb(kOwn, true);
    harness.settle();
    harness.advance(100);  // the ring LED blinks on the odd ticks
    f = frame();
    EXPECT_TRUE(element(f, element::DoNotDisturb).visible);
    EXPECT_EQ(element(f, element::DoNotDisturb).picture, slot::DoNotDisturb);
    // The call information took over the display: no soft key acts while it rings.
    EXPECT_TRUE(element(f, element::LeftSoftKey).disabled);
    EXPECT_EQ(element(f, element::RingLed).visible, harness.brain->timers().ringLamp());
    EXPECT_TRUE(element(f, element::RingLed).disabled);
    bool seenOn = false;
    bool seenOff = false;
    for (int i = 0; i < 25; ++i) {
        harness.advance(50);
        const bool on = element(frame(), element::RingLed).visible;
        seenOn = seenOn || on;
        seenOff = seenOff || !on;
    }
    EXPECT_TRUE(seenOn);
    EXPECT_TRUE(seenOff);
}

TEST_F(FaceFrameTest, TheDisplayReadsTheBrain)
{
    harness.brain->FaceEnter(element::HiddenNumber);
    EXPECT_EQ(frame().display.plainText(), "Ukrywanie numeru włączone.");
    harness.brain->FaceLeave(element::HiddenNumber);
    EXPECT_EQ(frame().display.plainText(), "Gotowy");
    ASSERT_TRUE(harness.pbx.ringFromCity(1, "601234567", kOwn));
    harness.settle();
    EXPECT_EQ(frame().display.plainText(), "Dzwoni 601234567");
    ASSERT_TRUE(harness.pbx.answer(kOwn));
    harness.settle();
    EXPECT_EQ(harness.brain->modes().displayMode(), mode::InCall);
    EXPECT_EQ(frame().display.plainText(), "Rozmowa z 601234567");
}

}  // namespace
}  // namespace app
