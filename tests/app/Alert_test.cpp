#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AlertPlacement.h"
#include "app/AlertText.h"
#include "app/FixedMeasurer.h"
#include "common/Utf8.h"

namespace app {
namespace {

// Rectangles compared as text, so that a failure shows both.
std::string text(const Rect& r)
{
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "}";
}

TEST(AlertText, TheFirstWordIsBoldOnALineOfItsOwn)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"Dzwoni \f1bJan Kowalski\f0b", "\f1bDzwoni\f0b\r\nJan Kowalski"},
        // Without a blank the whole text is bold on one line.
        {"Podnieś", "\f1bPodnieś\f0b\r\n"},
        {"\f1bDzwoni\f0b 601222333", "\f1bDzwoni\f0b\r\n601222333"},
        {"Oczekuje - 500100200\r\n- 25", "\f1bOczekuje\f0b\r\n- 500100200\r\n- 25"},
        // Markers of any kind go, a cut one too; a text of markers alone is empty.
        {"a\f1ub\f9x c\f1", "\f1bab\f0b\r\nc"},
        {"\f1b\f0b", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alertText(c.in), c.out) << c.in;
    }
}

TEST(AlertText, TextsAreJoinedByAnEmptyLineAndKeptWithinTheirLimit)
{
    EXPECT_EQ(alertCombinedText("Dzwoni Jan", "Oczekuje - 25"),
              "\f1bDzwoni\f0b\r\nJan\r\n\r\n\f1bOczekuje\f0b\r\n- 25");
    EXPECT_EQ(alertCombinedText("", "Oczekuje - 25"), "\f1bOczekuje\f0b\r\n- 25");
    EXPECT_EQ(alertCombinedText("Dzwoni Jan", ""), "\f1bDzwoni\f0b\r\nJan");
    EXPECT_EQ(alertCombinedText("\f1b\f0b", ""), "");

    // A long text is cut before its markers go in, so they always close.
    std::string longName = "Dzwoni ";
    for (int i = 0; i < 600; ++i) {
        longName += "ż";
    }
    const std::string cut = alertText(longName);
    EXPECT_EQ(common::utf8::charCount(cut), kAlertTextChars);
    EXPECT_EQ(cut.substr(0, 14), "\f1bDzwoni\f0b\r\n");
    EXPECT_EQ(common::utf8::charCount(alertText(std::string(600, 'x'))), kAlertTextChars);
}

TEST(AlertText, TheWindowIsAsHighAsItsTextAndThirty)
{
    const test::FixedMeasurer m;
    constexpr int kLine = kTextPx + 2;
    std::string sixteenWords;
    for (int i = 0; i < 16; ++i) {
        sixteenWords += " abcd";  // eight fit on a line of 213 pixels
    }
    struct Case {
        std::string first;
        std::string second;
        int lines;
    };
    const std::vector<Case> cases = {
        {"Dzwoni Jan", "", 2},
        {"Podnieś", "", 2},  // the line break after the bold word still counts
        {"Dzwoni Jan", "Oczekuje - 500", 5},
        {"Dzwoni" + sixteenWords, "", 3},
    };
    for (const Case& c : cases) {
        const std::string text = alertCombinedText(c.first, c.second);
        EXPECT_EQ(alertHeight(m, text), c.lines * kLine + 30) << c.first << " / " << c.second;
    }

    // The text starts below the title bar, 5 pixels in from the sides.
    const int h = alertHeight(m, alertCombinedText("Dzwoni Jan", ""));
    const TextBlock block = alertTextLayout(m, alertCombinedText("Dzwoni Jan", ""), h);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].x, 5);
    EXPECT_EQ(block.runs[0].y, 25);
    EXPECT_EQ(block.runs[1].y, 25 + kLine);
    EXPECT_EQ(text(block.clip), text(Rect{5, 25, kAlertWidth - 5, h - 5}));
}

struct PlacementCase {
    const char* what;
    std::vector<AlertScreen> screens;
    std::optional<Rect> tray;
    int height;
    Rect anchor;
    int screen;
    int left;
    int top;
    int targetTop;
    int step;
};

const Rect kFullHd{0, 0, 1920, 1080};

void expectPlacements(const std::vector<PlacementCase>& cases)
{
    for (const PlacementCase& c : cases) {
        const AlertPlacement p = placeAlert(c.screens, c.tray, kAlertWidth, c.height);
        EXPECT_EQ(text(p.anchor), text(c.anchor)) << c.what;
        EXPECT_EQ(p.screen, c.screen) << c.what;
        EXPECT_EQ(p.left, c.left) << c.what;
        EXPECT_EQ(p.top, c.top) << c.what;
        EXPECT_EQ(p.targetTop, c.targetTop) << c.what;
        EXPECT_EQ(p.step, c.step) << c.what;
    }
}

TEST(AlertPlacement, SlidesOutBesideThePanel)
{
    constexpr int w = kAlertWidth;
    // clang-format off
    const std::vector<PlacementCase> cases = {
        {"panel at the bottom", {{kFullHd, {0, 0, 1920, 1050}}}, std::nullopt, 100,
         {1820, 1050, 1904, 1080}, 0, 1920 - w - 3, 1051, 1050 - 100 - 5, -3},
        {"panel at the top", {{kFullHd, {0, 28, 1920, 1080}}}, std::nullopt, 100,
         {1820, 0, 1904, 28}, 0, 1920 - w - 3, 28 - 100 + 1, 28 + 5, 3},
        {"panel on the left", {{kFullHd, {48, 0, 1920, 1080}}}, std::nullopt, 100,
         {0, 980, 48, 1064}, 0, 48 + 3, 981, 980 - 100 - 5, -3},
        {"panel on the right: the window stays off it", {{kFullHd, {0, 0, 1872, 1080}}}, std::nullopt, 100,
         {1872, 980, 1920, 1064}, 0, 1872 - w - 3, 981, 875, -3},
        {"no panel: the work area's bottom-right corner", {{kFullHd, kFullHd}}, std::nullopt, 100,
         {1770, 1050, 1920, 1080}, 0, 1920 - w - 3, 1051, 945, -3},
        {"tray icon in a bottom panel: clear of the whole panel", {{kFullHd, {0, 0, 1920, 1050}}},
         Rect{1880, 1054, 1902, 1076}, 100, {1880, 1050, 1902, 1080}, 0, 1920 - w - 3, 1051, 945, -3},
        {"tray icon in a top panel", {{kFullHd, {0, 28, 1920, 1080}}}, Rect{1880, 3, 1902, 25}, 100,
         {1880, 0, 1902, 28}, 0, 1920 - w - 3, -71, 33, 3},
        {"tray icon at the top left", {{kFullHd, {0, 28, 1920, 1080}}}, Rect{10, 3, 32, 25}, 60,
         {10, 0, 32, 28}, 0, 3, 28 - 60 + 1, 33, 3},
        {"tray icon over a panel that reserves nothing", {{kFullHd, kFullHd}}, Rect{1880, 1054, 1902, 1076}, 100,
         {1880, 1054, 1902, 1076}, 0, 1920 - w - 3, 1055, 949, -3},
        {"an empty tray geometry counts as none", {{kFullHd, {0, 0, 1920, 1050}}}, Rect{0, 0, 0, 0}, 100,
         {1820, 1050, 1904, 1080}, 0, 1920 - w - 3, 1051, 945, -3},
        {"a text taller than the screen rests at its top", {{kFullHd, {0, 0, 1920, 1050}}}, std::nullopt, 1200,
         {1820, 1050, 1904, 1080}, 0, 1920 - w - 3, 1051, 0, -3},
    };
    // clang-format on
    expectPlacements(cases);
}

TEST(AlertPlacement, FindsThePanelOrTheTrayOnAnotherScreen)
{
    constexpr int w = kAlertWidth;
    const AlertScreen plain{kFullHd, kFullHd};
    // clang-format off
    const std::vector<PlacementCase> cases = {
        {"panel on the second screen only", {plain, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}}},
         std::nullopt, 100, {3100, 1000, 3184, 1024}, 1, 3200 - w - 3, 1001, 895, -3},
        {"the primary screen's panel comes first",
         {{kFullHd, {0, 0, 1920, 1040}}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}}}, std::nullopt, 100,
         {1820, 1040, 1904, 1080}, 0, 1920 - w - 3, 1041, 935, -3},
        {"tray in a top panel of a screen left of the primary",
         {plain, {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}}}, Rect{-1270, 4, -1248, 26}, 100,
         {-1270, 0, -1248, 30}, 1, -1280 + 3, -69, 35, 3},
        {"tray on a screen below the primary", {plain, {{0, 1080, 1920, 2160}, {0, 1080, 1920, 2130}}},
         Rect{1890, 2134, 1912, 2156}, 100, {1890, 2130, 1912, 2160}, 1, 1920 - w - 3, 2131, 2025, -3},
    };
    // clang-format on
    expectPlacements(cases);
}

}  // namespace
}  // namespace app
