#include "app/PasswordRules.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PasswordRules, KindsSendTheirCodeAndTakeTheirLength)
{
    const char codes[] = {'1', '2', '3', '4'};
    const int lengths[] = {6, 8, 6, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(passwordKind(i).code, codes[i]);
        EXPECT_EQ(passwordKind(i).length, lengths[i]);
    }
    EXPECT_EQ(passwordKind(7).code, '1');
}

TEST(PasswordRules, LettersGoIntoTheOldPasswordOfTheProgramOnly)
{
    for (int kind = 0; kind < 4; ++kind) {
        const bool program = kind == 1;
        EXPECT_TRUE(oldPasswordKeyAccepted(kind, U'7')) << kind;
        EXPECT_TRUE(oldPasswordKeyAccepted(kind, U'\b')) << kind;
        EXPECT_EQ(oldPasswordKeyAccepted(kind, U'a'), program) << kind;
        EXPECT_EQ(oldPasswordKeyAccepted(kind, U'Z'), program) << kind;
        EXPECT_FALSE(oldPasswordKeyAccepted(kind, U'ą')) << kind;
        EXPECT_FALSE(oldPasswordKeyAccepted(kind, U'-')) << kind;
        EXPECT_FALSE(oldPasswordKeyAccepted(kind, U' ')) << kind;
    }
}

TEST(PasswordRules, BothPasswordsAndTheSameRepetitionAreNeeded)
{
    EXPECT_EQ(checkPasswordEntry("", "123456", "123456"), PasswordEntry::Missing);
    EXPECT_EQ(checkPasswordEntry("111111", "", ""), PasswordEntry::Missing);
    EXPECT_EQ(checkPasswordEntry("111111", "123456", "12345"), PasswordEntry::Different);
    EXPECT_EQ(checkPasswordEntry("111111", "123456", ""), PasswordEntry::Different);
    EXPECT_EQ(checkPasswordEntry("111111", "123456", "123456"), PasswordEntry::Ready);
}

}  // namespace
}  // namespace app
