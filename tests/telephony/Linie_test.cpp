/*
 * Checks the telephony line tables: decoding of raw waiting-call values, the off-hook variant of
 * state 5, the 31-character cap on a city line's number, and the numbering table that maps
 * internal lines through slots to extensions 10 to 25 and back. NumberingTest fills that table
 * before each of its tests.
 */
#include "telephony/Linie.h"

#include <gtest/gtest.h>

#include "common/Utf8.h"

namespace telephony {
namespace {

TEST(WaitingCallTest, RawValuesDecodeToPartyAndOfflineFlag)
{
    struct Case {
        std::int32_t raw;
        std::int32_t party;
        bool offline;
    };
    // Values below 50 come back unchanged and offline; 51 to 99 lose 50 and are online, so 67 is
    // party 17; 50 itself stays 50 and is online.
    for (const Case& c : {Case{0, 0, true}, Case{17, 17, true}, Case{50, 50, false}, Case{51, 1, false},
                          Case{67, 17, false}, Case{99, 49, false}}) {
        const WaitingCall w = WaitingCall::fromRaw(c.raw);
        EXPECT_EQ(w.party, c.party) << c.raw;
        EXPECT_EQ(w.offline, c.offline) << c.raw;
    }
}

TEST(LiniaWewnetrznaTest, StateFiveIsOffHookWithAltFlagUntilNextReport)
{
    LiniaWewnetrzna l(0);
    l.setState(5);
    EXPECT_EQ(l.state(), LiniaWewnetrzna::kOffHook);
    EXPECT_TRUE(l.altOffHook());
    l.setState(2);
    EXPECT_FALSE(l.altOffHook());
}

TEST(LiniaMiejskaTest, NumberKeepsAtMost31Characters)
{
    LiniaMiejska c(0);
    c.setNumber(std::string(40, '7'));
    EXPECT_EQ(c.number(), std::string(31, '7'));
    // Each of these letters takes two bytes in UTF-8, so the cap must count characters, not bytes.
    c.setNumber("ąęółżźćńśąęółżźćńśąęółżźćńśąęółżźćńś");
    EXPECT_EQ(common::utf8::charCount(c.number()), 31u);
}

class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Line j + 1 gets slot j + 1, which selects entry j holding j + 1; entry 2 holds 3 and
        // gives 12, so a value v yields extension v + 9.
        for (int j = 0; j < 16; ++j) {
            lines.setNumberingEntry(j, j + 1);  // the usual numbering: extensions 10..25
            lines.internal(j + 1)->setNumberSlot(j + 1);
        }
    }
    Linie lines;
};

TEST_F(NumberingTest, ExtensionNumbersAndReverseLookup)
{
    EXPECT_EQ(lines.extensionNumber(1), 10);
    EXPECT_EQ(lines.extensionNumber(16), 25);
    EXPECT_EQ(lines.lineForNumber(10), 1);
    EXPECT_EQ(lines.lineForNumber(25), 16);
    EXPECT_EQ(lines.lineForNumber(26), 0);
    EXPECT_EQ(lines.partyNumber(3), "12");
    EXPECT_EQ(lines.partyNumber(0), "");
}

TEST_F(NumberingTest, ReverseLookupUsesTheFirstMatchingEntryOnly)
{
    lines.setNumberingEntry(20, 3);  // a second entry giving 12
    lines.internal(5)->setNumberSlot(21);
    lines.internal(3)->setNumberSlot(0);  // nobody owns slot 3 (entry 2) any more
    EXPECT_EQ(lines.lineForNumber(12), 0);
}

TEST_F(NumberingTest, OutOfRangeSlotsAndLinesAreHarmless)
{
    lines.internal(2)->setNumberSlot(99);
    EXPECT_EQ(lines.extensionNumber(2), 0);
    EXPECT_EQ(lines.partyNumber(2), "");
    EXPECT_EQ(lines.extensionNumber(17), 0);
    EXPECT_EQ(lines.internal(0), nullptr);
    EXPECT_EQ(lines.city(5), nullptr);
    EXPECT_EQ(lines.byReference(21), nullptr);
    EXPECT_EQ(lines.byReference(17), lines.city(1));
    lines.setNumberingEntry(32, 5);
    EXPECT_EQ(lines.numberingEntry(32), 0);
}

TEST(LinieTest, PartyNumberOfCityLineIsItsCallerNumber)
{
    Linie lines;
    lines.city(2)->setNumber("601222333");
    EXPECT_EQ(lines.partyNumber(18), "601222333");
}

TEST(NumbersTest, InternalRangeAndLeadingDigits)
{
    EXPECT_FALSE(isInternalNumber(9));
    EXPECT_TRUE(isInternalNumber(10));
    EXPECT_TRUE(isInternalNumber(25));
    EXPECT_FALSE(isInternalNumber(26));
    EXPECT_EQ(leadingNumber("12abc"), 12);
    EXPECT_EQ(leadingNumber("x12"), 0);
    EXPECT_EQ(leadingNumber(""), 0);
    EXPECT_EQ(leadingNumber("99999999999999"), 2147483647);
}

}  // namespace
}  // namespace telephony
