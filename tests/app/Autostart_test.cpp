#include "app/Autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TestFolder.h"

namespace app {
namespace {

using testing_support::TestFolder;

TEST(Autostart, TheCommandStartsTheProgramHidden)
{
    struct Case {
        std::string program;
        std::string exec;
    };
    const std::vector<Case> cases = {
        {"/usr/bin/rovizov", "/usr/bin/rovizov /h"},
        {"/home/jan/Mój telefon/rovizov", "\"/home/jan/Mój telefon/rovizov\" /h"},
        // Inside quotes '"', '`', '$' and '\' are escaped, and the file escapes the backslash.
        {"/opt/a$b\"c/rovizov", "\"/opt/a\\\\$b\\\\\"c/rovizov\" /h"},
        {"/opt/100%/rovizov", "/opt/100%%/rovizov /h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autostart::execValue(c.program), c.exec) << c.program;
        // Whatever the path, the entry reads back as starting that program and no other.
        const std::string entry = autostart::entryText(c.program);
        EXPECT_TRUE(autostart::entryStarts(entry, c.program)) << entry;
        EXPECT_FALSE(autostart::entryStarts(entry, c.program + "2")) << entry;
    }
}

TEST(Autostart, AnEntryCountsWhenItRunsThisProgramAndIsSwitchedOn)
{
    const std::string program = "/usr/bin/rovizov";
    struct Case {
        const char* entry;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"[Desktop Entry]\nType=Application\nExec=/usr/bin/rovizov /h\n", true},
        {"[Desktop Entry]\r\nExec = /usr/bin/rovizov\r\n", true},
        {"[Desktop Entry]\nExec=/usr/bin/rovizov /h\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/rovizov /h\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=/usr/local/bin/rovizov /h\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/rovizov-old /h\n", false},
        {"[Desktop Action x]\nExec=/usr/bin/rovizov\n", false},
        {"# Exec=/usr/bin/rovizov\n[Desktop Entry]\nName=Rovizov\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autostart::entryStarts(c.entry, program), c.starts) << c.entry;
    }
}

TEST(Autostart, WrittenAndRemovedInTheConfigFolder)
{
    TestFolder config;
    const std::string program = "/opt/rovizov/rovizov";
    const std::filesystem::path file = config / "autostart" / "rovizov.desktop";
    EXPECT_EQ(autostart::read(config.path(), program), false);

    ASSERT_TRUE(autostart::write(config.path(), program));  // the folder is made
    EXPECT_EQ(autostart::read(config.path(), program), true);
    EXPECT_EQ(autostart::read(config.path(), "/usr/bin/rovizov"), false);
    const std::string text = config.read("autostart/rovizov.desktop");
    EXPECT_NE(text.find("\nExec=/opt/rovizov/rovizov /h\n"), std::string::npos) << text;

    ASSERT_TRUE(autostart::remove(config.path()));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(autostart::read(config.path(), program), false);
    EXPECT_TRUE(autostart::remove(config.path()));  // nothing to remove is no failure

    // An entry that is not a file cannot be read: the caller keeps what it showed.
    std::filesystem::create_directories(file);
    EXPECT_EQ(autostart::read(config.path(), program), std::nullopt);
    EXPECT_FALSE(autostart::write(config.path(), program));
}

}  // namespace
}  // namespace app
