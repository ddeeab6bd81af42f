#include "app/NumberTyping.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

class TypingTest : public ::testing::Test {
protected:
    void typeAll(const std::string& keys)
    {
        for (char c : keys) {
            typing.addTyped(c);
        }
    }

    bool dirty = false;
    DisplayModes modes{dirty};
    NumberTyping typing{modes};
};

TEST_F(TypingTest, TheTypedNumberStopsAt31AndTheRedirectTargetAt2)
{
    typeAll(std::string(30, '1'));
    EXPECT_EQ(modes.typedNumber.size(), 30u);
    typeAll("23");
    EXPECT_EQ(modes.typedNumber, std::string(30, '1') + "2");

    modes.SetMode(mode::RedirectEntry);
    typing.addRedirect('1');
    typing.addRedirect('5');
    typing.addRedirect('7');
    EXPECT_EQ(modes.redirectNumber, "15");
}

TEST_F(TypingTest, TypingRemembersWhereItStartedAndErasingGoesBackThere)
{
    modes.SetMode(mode::InCall);
    modes.typedNumber = "99";  // left over from an earlier entry
    typeAll("12");
    EXPECT_EQ(modes.displayMode(), mode::NumberEntry);
    EXPECT_EQ(modes.returnMode, mode::InCall);
    EXPECT_EQ(modes.typedNumber, "12");

    typing.eraseTyped();
    EXPECT_EQ(modes.typedNumber, "1");
    EXPECT_EQ(modes.displayMode(), mode::NumberEntry);
    typing.eraseTyped();
    EXPECT_EQ(modes.displayMode(), mode::InCall);

    // From idle nothing is remembered: the last character takes the display back to idle.
    modes.SetMode(mode::Idle);
    typeAll("4");
    typing.eraseTyped();
    EXPECT_EQ(modes.displayMode(), mode::Idle);
}

TEST_F(TypingTest, TheConferenceKeepsItsNumberAndSomeModesTakeNoDigits)
{
    modes.SetMode(mode::ConferenceInfo);
    typeAll("16");
    EXPECT_EQ(modes.returnMode, mode::ConferenceInfo);
    EXPECT_EQ(modes.typedNumber, "16");

    for (int m : {mode::ConferenceStarting, mode::QuestionAddToConference, mode::GroupConnecting}) {
        modes.SetMode(m);
        typing.addTyped('5');
        EXPECT_EQ(modes.displayMode(), m);
    }
}

TEST_F(TypingTest, RedirectDigitsStartTheirEntryAndErasingStopsAtEmpty)
{
    modes.SetMode(mode::InCall);
    typing.addRedirect('1');
    EXPECT_EQ(modes.displayMode(), mode::RedirectEntry);
    EXPECT_EQ(modes.redirectReturnMode, mode::InCall);
    EXPECT_TRUE(typing.eraseRedirect());
    EXPECT_FALSE(typing.eraseRedirect());
}

struct PasteCase {
    int mode;
    std::string before;
    std::string text;
    bool taken;
    std::string after;  // the typed number, or in mode 20 the redirect target
    int modeAfter;
};

class PasteTest : public TypingTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, TakesTheNumberOutOfTheText)
{
    const PasteCase& c = GetParam();
    modes.SetMode(c.mode);
    (c.mode == mode::RedirectEntry ? modes.redirectNumber : modes.typedNumber) = c.before;
    EXPECT_EQ(typing.paste(c.text), c.taken);
    EXPECT_EQ(c.mode == mode::RedirectEntry ? modes.redirectNumber : modes.typedNumber, c.after);
    EXPECT_EQ(modes.displayMode(), c.modeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteTest,
    ::testing::Values(
        PasteCase{mode::Idle, "", "+48 601", true, "601", mode::NumberEntry},
        PasteCase{mode::Idle, "", "+44 20 7946 0018", true, "00442079460018", mode::NumberEntry},
        PasteCase{mode::NumberEntry, "12", "tel. (22) 555-01-02", true, "225550102", mode::NumberEntry},
        PasteCase{mode::Idle, "", "0048 601 222 333", true, "601222333", mode::NumberEntry},
        // A "+" after the first digit is only punctuation.
        PasteCase{mode::Idle, "", "601+222", true, "601222", mode::NumberEntry},
        // No number in the text: what was typed stays.
        PasteCase{mode::NumberEntry, "12", "Jan Kowalski", false, "12", mode::NumberEntry},
        PasteCase{mode::Idle, "", "+48", false, "", mode::Idle},
        // Never longer than a number the keys could type.
        PasteCase{mode::Idle, "", std::string(40, '7'), true, std::string(31, '7'), mode::NumberEntry},
        PasteCase{mode::RedirectEntry, "", "wewn. 157", true, "15", mode::RedirectEntry},
        PasteCase{mode::RedirectEntry, "1", "+48", true, "00", mode::RedirectEntry},
        PasteCase{mode::InCall, "", "601", false, "", mode::InCall},
        PasteCase{mode::ContactSearch, "", "601", false, "", mode::ContactSearch}));

}  // namespace
}  // namespace app
