#include "app/LoginInput.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LoginInputTest, KeyFilters)
{
    struct Case {
        char32_t key;
        bool user;
        bool password;
    };
    for (const Case& c :
         {Case{'a', true, true}, Case{'Z', true, true}, Case{'7', true, true}, Case{kBackspace, true, true},
          Case{'_', true, false}, Case{' ', false, false}, Case{U'ą', false, false}, Case{U'Ż', false, false},
          Case{'-', false, false}, Case{kEnter, false, false}}) {
        EXPECT_EQ(EditUserKeyPress(c.key, false), c.user) << static_cast<unsigned>(c.key);
        EXPECT_EQ(EditPassKeyPress(c.key, false), c.password) << static_cast<unsigned>(c.key);
        EXPECT_TRUE(EditUserKeyPress(c.key, true));
        EXPECT_TRUE(EditPassKeyPress(c.key, true));
    }
}

TEST(LoginInputTest, UserIdIsTrimmed)
{
    EXPECT_EQ(trimUser("  jan_k \t"), "jan_k");
    EXPECT_EQ(trimUser("   "), "");
}

TEST(LoginInputTest, ForwardedNumbersAreNormalised)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"+48 601-222-333", "601222333"}, Case{"0048 601 222 333", "601222333"},
                          Case{"601222333", "601222333"}, Case{"tel:601222333", "601222333"},
                          Case{"tel:+48601222333", "48601222333"}, Case{"tel:", ""}, Case{"", ""},
                          Case{"+480048 12", "12"}}) {
        EXPECT_EQ(normaliseNumber(c.in), c.out) << c.in;
    }
    EXPECT_EQ(normaliseNumber(std::string(600, '5')).size(), kMaxPendingNumber);
}

// A second start hands over the whole argument: its "tel:" goes before the country code is
// looked for, so the link dials the same number whichever copy receives it.
TEST(LoginInputTest, HandedOverLinksLoseTheirSchemeFirst)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{"tel:+48 601-222-333", "601222333"}, Case{"TEL:+48601222333", "601222333"},
          Case{"tel:0048601222333", "601222333"}, Case{"tel:12", "12"}, Case{"+48601222333", "601222333"},
          Case{"/h", ""}, Case{"tel:abc", ""}, Case{"tele:+48601", "48601"}}) {
        EXPECT_EQ(normaliseForwarded(c.in), c.out) << c.in;
    }
    // A second start with "/h" (any case) hands nothing over.
    for (const char* s : {"/h", "/H"}) {
        EXPECT_TRUE(isHideSwitch(s)) << s;
    }
    for (const char* s : {"", "/", "h", "/hh", "/x", "\\h"}) {
        EXPECT_FALSE(isHideSwitch(s)) << s;
    }
}

}  // namespace
}  // namespace app
