#include "app/StyledText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FixedMeasurer.h"

namespace app {
namespace {

using test::FixedMeasurer;

constexpr int kLine = kTextPx + 2;
const Rect kWide{10, 20, 400, 200};

struct Styled {
    std::string text;
    std::uint8_t style;
    friend bool operator==(const Styled&, const Styled&) = default;
};

std::ostream& operator<<(std::ostream& os, const Styled& s)
{
    return os << '"' << s.text << "\"/" << int(s.style);
}

std::vector<Styled> styled(const TextBlock& b)
{
    std::vector<Styled> out;
    for (const TextRun& r : b.runs) {
        out.push_back({r.text, r.style});
    }
    return out;
}

TEST(StyledText, MarkersSwitchStylesAndAreNeverDrawn)
{
    using namespace style;
    struct Case {
        const char* text;
        std::vector<Styled> runs;
    };
    const std::vector<Case> cases = {
        {"\f1bBold\f0b plain", {{"Bold", Bold}, {" plain", Regular}}},
        // Any state character but '1' switches off.
        {"\f1bone\fobtwo", {{"one", Bold}, {"two", Regular}}},
        {"\f1bone\f9b two", {{"one", Bold}, {" two", Regular}}},
        {"\f1i\f1bboth\f0i only", {{"both", Bold | Italic}, {" only", Bold}}},
        {"\f1uunder\f0u", {{"under", Underline}}},
        {"\f1xunknown letter", {{"unknown letter", Regular}}},
        {"cut marker\f1", {{"cut marker", Regular}}},
        // A style stays on across line breaks.
        {"\f1bone\r\ntwo", {{"one", Bold}, {"two", Bold}}},
    };
    const FixedMeasurer m;
    for (const Case& c : cases) {
        EXPECT_EQ(styled(layoutText(m, kWide, c.text)), c.runs) << c.text;
    }
}

TEST(StyledText, RunsFollowEachOtherAtTheirMeasuredWidths)
{
    const FixedMeasurer m;
    const TextBlock b = layoutText(m, kWide, "ab\f1bcd\f0bef");
    ASSERT_EQ(b.runs.size(), 3u);
    EXPECT_EQ(b.runs[0].x, 10);
    EXPECT_EQ(b.runs[1].x, 10 + 2 * FixedMeasurer::kWidth);
    EXPECT_EQ(b.runs[2].x, 10 + 2 * FixedMeasurer::kWidth + 2 * FixedMeasurer::kBoldWidth);
    EXPECT_EQ(b.runs[2].y, 20);
    EXPECT_EQ(b.widest, 4 * FixedMeasurer::kWidth + 2 * FixedMeasurer::kBoldWidth);
    EXPECT_EQ(b.height, kLine);
}

TEST(StyledText, WordsWrapAtTheRectangleWidthAndLoseTheirLeadingBlank)
{
    const FixedMeasurer m;
    const Rect narrow{0, 0, 50, 100};  // ten regular characters
    const TextBlock b = layoutText(m, narrow, "aaaa bbbb cccc");
    EXPECT_EQ(b.plainText(), "aaaa bbbb\ncccc");
    EXPECT_EQ(b.widest, 9 * FixedMeasurer::kWidth);
    EXPECT_EQ(b.height, 2 * kLine);
    EXPECT_EQ(b.runs.back().y, kLine);

    // Bold is wider: the same words no longer fit two to a line.
    EXPECT_EQ(layoutText(m, narrow, "\f1baaaa bbbb cccc").plainText(), "aaaa\nbbbb\ncccc");
    // A word wider than the line stays on a line of its own rather than disappearing.
    EXPECT_EQ(layoutText(m, narrow, "x abcdefghijklmno y").plainText(), "x\nabcdefghijklmno\ny");
    // Without wrapping everything stays on one line.
    EXPECT_EQ(layoutText(m, narrow, "aaaa bbbb cccc", {kTextPx, false, true}).plainText(), "aaaa bbbb cccc");
}

TEST(StyledText, ACarriageReturnAndLineFeedBreakOnce)
{
    const FixedMeasurer m;
    struct Case {
        const char* text;
        int lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", 2}, {"a\nb", 2},       {"a\rb", 2},  {"a\r\rb", 3},
        {"a\n\rb", 3}, {"a\r\n\r\nb", 3}, {"a\r\n", 2}, {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layoutText(m, kWide, c.text).height, c.lines * kLine) << testing::PrintToString(c.text);
    }
}

TEST(StyledText, OneLineIsCentredBothWays)
{
    const FixedMeasurer m;
    const TextBlock b = layoutLine(m, {100, 50, 200, 80}, "abcd", kTextPx, Align::Centre);
    ASSERT_EQ(b.runs.size(), 1u);
    EXPECT_EQ(b.runs[0].x, 100 + (100 - 4 * FixedMeasurer::kWidth) / 2);
    EXPECT_EQ(b.runs[0].y, 50 + (30 - kLine) / 2);
    EXPECT_EQ(layoutLine(m, {100, 50, 200, 80}, "abcd", kTextPx, Align::Left).runs[0].x, 100);
}

TEST(StyledText, TextFromOutsideCannotCarryMarkup)
{
    EXPECT_EQ(plainForMarkup("Jan\f1b\r\nNowak\t"), "Jan 1b  Nowak ");
}

}  // namespace
}  // namespace app
