#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8 = common::utf8;

TEST(Utf8, DecodesSequencesOfEveryLength)
{
    const std::string text = "a\xC5\x82\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ł € 😀
    std::size_t pos = 0;
    EXPECT_EQ(utf8::next(text, pos), U'a');
    EXPECT_EQ(utf8::next(text, pos), U'ł');
    EXPECT_EQ(utf8::next(text, pos), U'€');
    EXPECT_EQ(utf8::next(text, pos), U'😀');
    EXPECT_EQ(pos, text.size());

    std::string out;
    for (const char32_t cp : {U'a', U'ł', U'€', U'😀'}) {
        utf8::append(out, cp);
    }
    EXPECT_EQ(out, text);
}

TEST(Utf8, InvalidInputYieldsReplacementAndAdvancesOneByte)
{
    const std::string cases[] = {
        "\x80",              // a lone continuation byte
        "\xC0\x80",          // overlong
        "\xE2\x82",          // cut short
        "\xE2(\xAC",         // broken continuation
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF8\x88\x80\x80",  // five-byte lead
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(utf8::next(c, pos), char32_t{0xFFFD}) << testing::PrintToString(c);
        EXPECT_EQ(pos, 1u) << testing::PrintToString(c);
    }
    std::size_t end = 2;
    EXPECT_EQ(utf8::next("ab", end), char32_t{0xFFFD});  // reading at the end stays there
    EXPECT_EQ(end, 2u);
}

TEST(Utf8, CountsAndCutsByCharacters)
{
    EXPECT_EQ(utf8::charCount("zażółć"), 6u);
    EXPECT_EQ(utf8::charCount(""), 0u);
    EXPECT_EQ(utf8::charCount("\xE2\x82"), 2u);  // each broken byte counts as one
    EXPECT_EQ(utf8::truncate("zażółć", 3), "zaż");
    EXPECT_EQ(utf8::truncate("zażółć", 6), "zażółć");
    EXPECT_EQ(utf8::truncate("zażółć", 60), "zażółć");
    EXPECT_EQ(utf8::truncate("zażółć", 0), "");
}
