#include "pbx/Commands.h"

#include <gtest/gtest.h>

#include <string>

namespace pbx {
namespace {

std::string wire(const std::string& path)
{
    return "CENTR " + path + "\r\n\r\n";
}

struct TextCase {
    const char* what;
    std::string built;
    std::string expected;
};

TEST(Commands, EveryCommandProducesTheExactText)
{
    const CommandContext c{5, "AB"};
    const TextCase cases[] = {
        {"login", command::login("jan_1", "tajne"), wire("/FFFF?jan_1=tajne")},
        {"login in Windows-1250", command::login("u", "łoś"), wire("/FFFF?u=\xB3o\x9C")},
        {"version", command::versionQuery(), wire("/F00V")},
        {"call queue list", command::callQueueQuery(c), wire("/F05IAB")},
        {"numbering", command::numberingTableRead(c, 0x3E), wire("/43E1AB")},
        {"city line", command::cityLineQuery(c, 4), wire("/F040AB")},
        {"extension", command::extensionQuery(16), wire("/F101AA")},
        {"conference", command::conferenceQuery(c, 3), wire("/F034AB")},
        {"waiting calls", command::waitingCallsQuery(c, 7), wire("/F078AB")},
        {"feature query", command::featureQuery(c, 'C', 4), wire("/F05MAB?C042")},
        {"feature set", command::featureSet(c, 'D', 7, '1'), wire("/F05MAB?D071")},
        {"feature set with argument", command::featureSet(c, 'E', 4, '1', 12), wire("/F05MAB?E04112")},
        {"feature set, one-digit argument", command::featureSet(c, 'E', 2, '0', 7), wire("/F05MAB?E02007")},
        {"worked example", command::dial(c, 'C', "12"), wire("/F056AB?C12")},
        {"redial as stored", command::redial(c, 'F', "0612"), wire("/F056AB?F0612")},
        {"redirect internal", command::callRedirect(c, 'G', "15"), wire("/F05JAB?G15")},
        {"redirect external", command::callRedirect(c, 'G', "601"), wire("/F05JAB?G0601")},
        {"queue request", command::callQueueRequest(c, 14), wire("/F05HAB?14")},
        {"function key", command::functionKey(c, 0x2A), wire("/F2AAAB")},
        {"release", command::releaseKey(c, '1'), wire("/F05CAB?1")},
        {"hold", command::holdKey(c, '0'), wire("/F05DAB?0")},
        {"conference add", command::conferenceControl(c, '0', "12"), wire("/F05LAB?012")},
        {"conference return", command::conferenceControl(c, '4', ""), wire("/F05LAB?4")},
        {"password kind 2", command::passwordChange(c, '2', "abc", "0123456789"),
         wire("/F05LAB?2abc-----01234567")},
        {"password kind 1", command::passwordChange(c, '1', "abcdefgh", "xy"), wire("/F05LAB?1abcdefxy----")},
        {"password other kind", command::passwordChange(c, '9', "a", "b"), wire("/F05LAB?9")},
        {"terminal above 127", command::callQueueQuery(CommandContext{0xAF, "zz"}), wire("/FAFIzz")},
        {"pause", command::pause(1500), "@1500"},
        {"short pause", command::pause(5), "@05"},
        {"pause over the limit", command::pause(9000), "@5000"},
    };
    for (const TextCase& t : cases) {
        EXPECT_EQ(t.built, t.expected) << t.what;
    }
}

TEST(Commands, DialEncodingKeepsInternalNumbersAndMovesMarkersToTheAccessDigit)
{
    const struct {
        const char* digits;
        const char* sent;
    } cases[] = {
        {"12", "12"},   // internal number as it is
        {"25", "25"},   // highest internal number
        {"26", "026"},  // just above: external
        {"10", "10"},
        {"9", "09"},                  // below 10: external
        {"", "0"},                    // empty: the access digit alone
        {"612345678", "0612345678"},  // external
        {"G12345678", "A612345678"},  // +17 marker on an external number: on the "0"
        {"B2", "B2"},                 // +17 marker on internal 12 stays on its first digit
        {"R2", "R2"},                 // +33 marker on internal 12
        {"V", "Q5"},                  // +33 marker on external 5
        {"12abc", "12abc"},           // only the leading digits count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(command::encodeDialDigits(c.digits), c.sent) << '"' << c.digits << '"';
    }
    // The redirect takes no marker off: a marked number is external.
    EXPECT_EQ(command::redirectDigits("B2"), "0B2");
    EXPECT_EQ(command::redirectDigits(""), "0");
}

TEST(Commands, SequenceLetterCyclesThroughFiftyTwoLetters)
{
    SequenceLetter q;
    std::string seen;
    for (int i = 0; i < 53; ++i) {
        seen.push_back(q.next());
    }
    EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzA");
}

}  // namespace
}  // namespace pbx
