// The desktop integrations' rules without a window: their settings file, the screen-pop
// template (splitting, placeholders, addresses) and what reaches the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingView.h"
#include "app/CallIntegrations.h"
#include "app/IntegrationSettings.h"
#include "app/ScreenPop.h"
#include "common/FileIo.h"
#include "common/TestFolder.h"

namespace app {
namespace {

using testing_support::TestFolder;

TEST(IntegrationSettings, EverythingIsOffUntilTurnedOnAndRoundTripsThroughItsFile)
{
    TestFolder folder;
    EXPECT_EQ(loadIntegrationSettings(folder.path()), IntegrationSettings{});

    IntegrationSettings s;
    s.missedCallNotices = true;
    s.screenPop = true;
    // Backslashes and line breaks must stay on the template's own line.
    s.screenPopTemplate = "crm \"C:\\x\" --note 'a\nb' \\\\ %n=%c\r";
    s.dialSelection = true;
    ASSERT_TRUE(saveIntegrationSettings(folder.path(), s));
    EXPECT_EQ(loadIntegrationSettings(folder.path()), s);

    const common::ReadResult file = common::readFile(integrationsFilePath(folder.path()));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(std::count(file.data.begin(), file.data.end(), '\n'), 5) << file.data;
}

TEST(IntegrationSettings, ForeignLinesAndValuesAreSkipped)
{
    const IntegrationSettings s = decodeIntegrationSettings(
        "screen-pop=yes\r\nmissed-call-notices=1\r\nnew-thing=1\njunk\n=1\ndial-selection=1");
    EXPECT_TRUE(s.missedCallNotices);
    EXPECT_FALSE(s.screenPop);  // only "1" turns a switch on
    EXPECT_TRUE(s.dialSelection);
    EXPECT_EQ(s.screenPopTemplate, "");
    // A template of a damaged file is cut to the longest one the options take.
    const IntegrationSettings big =
        decodeIntegrationSettings("screen-pop-template=" + std::string(kMaxTemplateBytes * 3, 'x'));
    EXPECT_EQ(big.screenPopTemplate.size(), kMaxTemplateBytes);
}

TEST(ScreenPop, TemplatesSplitIntoWordsBeforeAnythingIsFilledIn)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;
        bool url;
    };
    const std::vector<Case> cases = {
        {"crm --tel %n", {"crm", "--tel", "%n"}, false},
        {"  crm \t  %n  ", {"crm", "%n"}, false},
        {"\"/opt/My CRM/crm\" \"%c (%n)\"", {"/opt/My CRM/crm", "%c (%n)"}, false},
        {"crm 'a \"b\" \\c' \"x\\\"y\\\\z\\q\"", {"crm", "a \"b\" \\c", "x\"y\\z\\q"}, false},
        {"crm a\\ b \"\" c'd e'f", {"crm", "a b", "", "cd ef"}, false},
        {"https://crm.example/szukaj?tel=%n&kto=%c", {"https://crm.example/szukaj?tel=%n&kto=%c"}, true},
        {"xdg-open https://crm.example/?tel=%n", {"xdg-open", "https://crm.example/?tel=%n"}, false},
        {"crm://open/%n", {"crm://open/%n"}, true},
        {"100%%crm %n", {"100%%crm", "%n"}, false},
    };
    for (const Case& c : cases) {
        const ScreenPopTemplate t = parseScreenPopTemplate(c.text);
        EXPECT_TRUE(t.ok()) << c.text << ": " << t.fault;
        EXPECT_EQ(t.words, c.words) << c.text;
        EXPECT_EQ(t.url, c.url) << c.text;
    }
}

TEST(ScreenPop, FaultyTemplatesAreRefusedWithAReason)
{
    const std::vector<std::string> faulty = {
        "",   "   ",      "crm \"%n",    "crm '%n", "crm %n\\",
        "%n", "\"%c\" x", "/opt/%n/crm", "\"\" %n", std::string(kMaxTemplateBytes + 1, 'x')};
    for (const std::string& text : faulty) {
        const ScreenPopTemplate t = parseScreenPopTemplate(text);
        EXPECT_FALSE(t.ok()) << text;
        EXPECT_TRUE(t.words.empty()) << text;
        EXPECT_EQ(screenPopAction(t, "601", "Jan"), ScreenPopAction{}) << text;
    }
}

TEST(ScreenPop, CallerDataStayInsideTheWordTheyStandIn)
{
    const ScreenPopTemplate t = parseScreenPopTemplate("/usr/bin/crm --tel=%n --name \"%c\" -x %%n 5%");
    ASSERT_TRUE(t.ok());
    const std::vector<std::string> hostile = {
        "\"; rm -rf ~; echo \"",
        "$(touch /tmp/pwned) `id`",
        "Jan\nKowalski --evil",
        "a b  c",
        "'%n' %c %%",
        "",
    };
    for (const std::string& name : hostile) {
        const ScreenPopAction a = screenPopAction(t, "601 22;3", name);
        EXPECT_FALSE(a.url);
        EXPECT_EQ(a.target, "/usr/bin/crm");
        EXPECT_EQ(a.arguments, (std::vector<std::string>{"--tel=601 22;3", "--name", name, "-x", "%n", "5%"}))
            << name;
    }
}

TEST(ScreenPop, AnAddressGetsItsValuesPercentEncoded)
{
    const ScreenPopTemplate t = parseScreenPopTemplate("https://crm.example/szukaj?tel=%n&kto=%c#%%");
    ASSERT_TRUE(t.ok());
    const ScreenPopAction a = screenPopAction(t, "+48 601", "Łucja & Co/?#=\n");
    EXPECT_TRUE(a.url);
    EXPECT_EQ(a.target,
              "https://crm.example/szukaj?tel=%2B48%20601&kto=%C5%81ucja%20%26%20Co%2F%3F%23%3D%0A#%");
    EXPECT_TRUE(a.arguments.empty());
    EXPECT_EQ(percentEncoded("aZ09-._~"), "aZ09-._~");
}

TEST(CallIntegrations, OnePopPerCallAndOnlyWhenSwitchedOn)
{
    test::RecordingView view;
    CallIntegrations c(view);
    IntegrationSettings s;
    s.screenPopTemplate = "crm %n %c";
    c.setSettings(s);
    c.newCall();
    c.callRinging("601", "Jan");
    EXPECT_TRUE(view.screenPops.empty()) << "the screen pop is off";

    s.screenPop = true;
    c.setSettings(s);
    c.newCall();
    c.callRinging("", "");  // the caller's number is still to come
    c.callRinging("601", "");
    c.callRinging("601", "Jan Kowalski");  // the same call described again
    c.newCall();
    c.callRinging("602", "Ewa");
    ASSERT_EQ(view.screenPops.size(), 2u);
    EXPECT_EQ(view.screenPops[0].arguments, (std::vector<std::string>{"601", ""}));
    EXPECT_EQ(view.screenPops[1].arguments, (std::vector<std::string>{"602", "Ewa"}));

    s.screenPopTemplate = "crm \"%n";  // a faulty template runs nothing
    c.setSettings(s);
    c.newCall();
    c.callRinging("603", "");
    EXPECT_EQ(view.screenPops.size(), 2u);
}

TEST(CallIntegrations, TheNoticeNamesTheCallerTheNumberAndTheTime)
{
    const common::CallTime today{2024, 5, 3, 10, 14, 5, 9, 0};
    const common::CallTime earlier{2024, 5, 2, 9, 8, 0, 0, 0};
    struct Case {
        std::string number;
        std::string name;
        common::CallTime when;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"601222333", "Jan Kowalski", today, "Jan Kowalski\n601222333\ndzisiaj,  14:05:09"},
        {"601222333", "", today, "601222333\ndzisiaj,  14:05:09"},
        {"", "", earlier, "numer nieznany\n2024-05-09,  08:00:00"},
    };
    for (const Case& c : cases) {
        const MissedCallNotice n = missedCallNotice(c.number, c.name, c.when, today);
        EXPECT_EQ(n.summary, "Nieodebrane połączenie");
        EXPECT_EQ(n.body, c.body);
    }
}

TEST(CallIntegrations, TheCountFollowsTheSwitch)
{
    test::RecordingView view;
    CallIntegrations c(view);
    const common::CallTime now{2024, 5, 3, 10, 14, 5, 9, 0};
    c.missedCall("601", "", now, now);
    EXPECT_TRUE(view.missedNotices.empty());
    EXPECT_EQ(c.unseen(), 0);

    IntegrationSettings s;
    s.missedCallNotices = true;
    c.setSettings(s);
    c.missedCall("601", "", now, now);
    c.missedCall("602", "", now, now);
    EXPECT_EQ(view.missedNotices.size(), 2u);
    EXPECT_EQ(view.missedBadge, 2);
    c.setSettings(s);  // stored again unchanged: the count stays
    EXPECT_EQ(view.missedBadge, 2);
    s.missedCallNotices = false;
    c.setSettings(s);
    EXPECT_EQ(view.missedBadge, 0);
    EXPECT_EQ(c.unseen(), 0);
}

}  // namespace
}  // namespace app
