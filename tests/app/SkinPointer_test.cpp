#include "app/SkinPointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointerTest : public ::testing::Test, private SkinListener {
protected:
    static constexpr int kFive = 16;
    static constexpr int kSix = 17;

    PointerTest() : pointer(*this, {4, 4, 400}) {}

    // A click at `at` over `element` at `time`: the pointer comes, the button goes down and up.
    void click(int element, FacePoint at, std::uint32_t time)
    {
        pointer.SkinMouseMove(element, at);
        pointer.SkinMouseDown(at);
        pointer.SkinMouseUp(at, time);
    }

    SkinPointer pointer;
    std::vector<std::string> log;

private:
    void note(const char* what, int e) { log.push_back(what + std::to_string(e)); }
    void SkinEnter(int e, FacePoint) override { note("enter ", e); }
    void SkinLeave(int e, FacePoint) override { note("leave ", e); }
    void SkinPress(int e, FacePoint) override { note("press ", e); }
    void SkinClick(int e, FacePoint) override { note("click ", e); }
    void SkinDoubleClick(int e, FacePoint) override { note("double ", e); }
    void SkinDrop(int target, int dragged, FacePoint) override
    {
        log.push_back("drop " + std::to_string(dragged) + ">" + std::to_string(target));
    }
};

TEST_F(PointerTest, ReleasingOnAnotherKeyIsNoClickAndTheFirstKeyIsLeftWhenThePointerGoes)
{
    pointer.SkinMouseMove(kFive, {10, 10});
    pointer.SkinMouseDown({10, 10});
    pointer.SkinMouseMove(kFive, {12, 10});  // still on it: nothing new
    pointer.SkinMouseMove(kSix, {50, 10});
    pointer.SkinMouseUp({50, 10}, 100);
    EXPECT_THAT(log, ElementsAre("enter 16", "press 16", "leave 16", "enter 17"));
    EXPECT_EQ(pointer.SkinPressed(), -1);
}

TEST_F(PointerTest, TwoReleasesOnOnePixelInTimeAreADoubleClick)
{
    click(kFive, {10, 10}, 1000);
    click(kFive, {10, 10}, 1400);
    click(kFive, {10, 10}, 1500);  // a third click starts over
    EXPECT_THAT(log, ElementsAre("enter 16", "press 16", "click 16", "press 16", "double 16", "press 16",
                                 "click 16"));
}

TEST_F(PointerTest, ReleasesAPixelApartOrTooLateAreTwoClicks)
{
    click(kFive, {10, 10}, 1000);
    click(kFive, {11, 10}, 1100);
    click(kFive, {11, 10}, 1501);
    EXPECT_THAT(
        log, ElementsAre("enter 16", "press 16", "click 16", "press 16", "click 16", "press 16", "click 16"));
}

TEST_F(PointerTest, ADraggedKeyLetGoOverAnotherIsADropAndNoClick)
{
    pointer.SkinMouseMove(kFive, {10, 10});
    pointer.SkinMouseDown({10, 10});
    EXPECT_FALSE(pointer.SkinShouldStartDrag({14, 6}));  // within the drag distance
    EXPECT_TRUE(pointer.SkinShouldStartDrag({15, 10}));
    pointer.SkinStartDrag();
    EXPECT_EQ(pointer.captured(), kFive);
    EXPECT_FALSE(pointer.SkinShouldStartDrag({40, 10}));  // already dragged
    pointer.SkinMouseMove(kSix, {50, 10});
    log.clear();
    pointer.SkinMouseUp({50, 10}, 100);
    EXPECT_THAT(log, ElementsAre("drop 16>17"));
    EXPECT_EQ(pointer.captured(), -1);
}

TEST_F(PointerTest, TheBackgroundIsClickedAsNoElementAndNeverDragged)
{
    click(-1, {1, 1}, 100);
    EXPECT_FALSE(pointer.SkinShouldStartDrag({100, 100}));
    EXPECT_THAT(log, ElementsAre("press -1", "click -1"));
}

TEST_F(PointerTest, LeavingTheWindowLeavesTheKeyAndForgetsThePress)
{
    pointer.SkinMouseMove(kFive, {10, 10});
    pointer.SkinMouseDown({10, 10});
    pointer.SkinMouseLeave({-1, -1});
    EXPECT_EQ(pointer.SkinHovered(), -1);
    EXPECT_EQ(pointer.SkinPressed(), -1);
    log.clear();
    pointer.SkinMouseLeave({-1, -1});
    EXPECT_THAT(log, IsEmpty());
}

TEST(DragDiagnostic, NamesBothElementsAndThePoint)
{
    EXPECT_EQ(dragDiagnostic("MouseDragDrop", 16, 17, {50, 12}),
              "MouseDragDrop co_fr=16, co_to=17, x=50, y=12");
}

}  // namespace
}  // namespace app
