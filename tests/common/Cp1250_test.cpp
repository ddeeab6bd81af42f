#include "common/Cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cp = common::cp1250;

namespace {

std::string byte(int b)
{
    return std::string(1, static_cast<char>(b));
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

TEST(Cp1250Codec, EveryCodeSurvivesARoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string one = byte(b);
        const std::string utf8 = cp::toUtf8(one);
        EXPECT_EQ(cp::fromUtf8(utf8), one) << "code " << b;
        EXPECT_EQ(cp::encode(cp::decode(static_cast<std::uint8_t>(b))), b) << "code " << b;
        all += one;
    }
    EXPECT_EQ(cp::fromUtf8(cp::toUtf8(all)), all);
}

TEST(Cp1250Codec, PolishLettersAndSymbolsMapToTheirCodes)
{
    const std::string polish = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż€„”–";
    const std::string codes =
        "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\x80\x84\x94\x96";
    EXPECT_EQ(cp::fromUtf8(polish), codes);
    EXPECT_EQ(cp::toUtf8(codes), polish);
}

TEST(Cp1250Codec, WhatTheCodePageCannotHoldBecomesQuestionMark)
{
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"日本", "??"},
        {"a😀b", "a?b"},
        {"à la", "? la"},  // à is not in the Central European page
        {"\xFF"
         "a",
         "?a"},                   // not UTF-8 at all
        {"\xC3", "?"},            // a sequence cut short at the end
        {"\xC3(", "?("},          // a lead byte without its continuation
        {"\xC0\x80", "??"},       // overlong NUL
        {"\xED\xA0\x80", "???"},  // a surrogate
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp::fromUtf8(c.utf8), c.expected) << c.utf8;
    }
}

TEST(Cp1250Case, PolishLettersChangeCase)
{
    EXPECT_EQ(cp::upperUtf8("zażółć gęślą jaźń 12?"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ 12?");
    EXPECT_EQ(cp::lowerUtf8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ 12?"), "zażółć gęślą jaźń 12?");
    const std::string small = "ąćęłńóśźż";
    const std::string capital = "ĄĆĘŁŃÓŚŹŻ";
    const std::string s = cp::fromUtf8(small);
    const std::string c = cp::fromUtf8(capital);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(cp::toUpper(static_cast<std::uint8_t>(s[i])), static_cast<std::uint8_t>(c[i]));
        EXPECT_EQ(cp::toLower(static_cast<std::uint8_t>(c[i])), static_cast<std::uint8_t>(s[i]));
    }
}

TEST(Cp1250Case, CharactersWithoutCaseOrOutsideThePageStay)
{
    EXPECT_EQ(cp::upperUtf8("日x€ß"), "日X€ß");
    EXPECT_EQ(cp::lowerUtf8("日X€ß"), "日x€ß");
    EXPECT_EQ(cp::upperUtf8("\xFF"
                            "a"),
              "\xFF"
              "A");  // invalid bytes are kept, not replaced
}

TEST(Cp1250Collation, FollowsThePolishAlphabetIgnoringCase)
{
    // Shuffled on purpose; the expected order is the Polish alphabet.
    std::vector<std::string> words = {"żaba",    "Łukasz", "ósmy",    "źródło", "Ćma", "zebra", "ąkla",
                                      "Ślusarz", "Sowa",   "ńa",      "Nowak",  "lis", "ęta",   "cebula",
                                      "abc",     "Eden",   "Tomczak", "oko",    "bąk"};
    const std::vector<std::string> expected = {"abc",     "ąkla",    "bąk",   "cebula", "Ćma", "Eden", "ęta",
                                               "lis",     "Łukasz",  "Nowak", "ńa",     "oko", "ósmy", "Sowa",
                                               "Ślusarz", "Tomczak", "zebra", "źródło", "żaba"};
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return cp::collate(a, b) < 0; });
    EXPECT_EQ(words, expected);
}

TEST(Cp1250Collation, CaseAndAccentsOnlyBreakTies)
{
    EXPECT_LT(cp::collate("apple", "Banan"), 0);      // letters before case
    EXPECT_LT(cp::collate("Szymański", "śliwa"), 0);  // s before ś, whatever follows
    EXPECT_LT(cp::collate("lodz", "Łódź"), 0);
    EXPECT_LT(cp::collate("Muller", "Müller"), 0);  // a foreign accent sorts with its letter
    EXPECT_LT(cp::collate("Müller", "Mullera"), 0);
    EXPECT_LT(cp::collate("Đuro", "Duroa"), 0);
    EXPECT_LT(cp::collate("đuro", "Duroa"), 0);
    EXPECT_LT(cp::collate("10", "9a"), 0);
    EXPECT_LT(cp::collate("", "a"), 0);
}

TEST(Cp1250Collation, IsATotalOrderAgreeingWithItsKeys)
{
    const std::vector<std::string> sample = {"",  "a",  "A", "ą", "Ą", "ab", "aB", "Ab",  "ś",   "s",  "š",
                                             "ß", "ss", "Đ", "đ", "d", "1",  " ",  "Zoë", "zoe", "日", "?"};
    for (const auto& a : sample) {
        for (const auto& b : sample) {
            const int ab = cp::collate(a, b);
            EXPECT_EQ(sign(ab), -sign(cp::collate(b, a))) << a << " / " << b;
            EXPECT_EQ(ab == 0, cp::fromUtf8(a) == cp::fromUtf8(b)) << a << " / " << b;
            EXPECT_EQ(sign(ab), sign(cp::collationKey(a).compare(cp::collationKey(b)))) << a << " / " << b;
        }
    }
}
