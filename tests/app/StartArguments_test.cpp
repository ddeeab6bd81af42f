#include "app/StartArguments.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(StartArgumentsTest, SwitchesAndLinks)
{
    struct Case {
        const char* commandLine;
        bool hidden;
        bool window;
        bool file;
        const char* number;
    };
    for (const Case& c : {
             Case{"\"C:\\Program Files\\rovizov.exe\" /h", true, false, false, ""},
             Case{"\"/opt/rovizov\"   /debug", false, true, false, ""},
             Case{"/filedebug", false, false, true, ""},
             Case{"tel:+48 601-222-333", false, false, false, "601222333"},
             Case{"\"rovizov\" tel:12", false, false, false, "12"},
             Case{"rovizov.exe /h", false, false, false, ""},  // an unquoted path stays: no match
             Case{"/H", false, false, false, ""},              // compared as it stands
             Case{"/h /debug", false, false, false, ""},
             Case{"\"unterminated /h", false, false, false, ""},
             Case{"", false, false, false, ""},
         }) {
        const StartArguments a = parseCommandLine(c.commandLine);
        EXPECT_EQ(a.startHidden, c.hidden) << c.commandLine;
        EXPECT_EQ(a.debugWindow, c.window) << c.commandLine;
        EXPECT_EQ(a.debugFile, c.file) << c.commandLine;
        EXPECT_EQ(a.number, c.number) << c.commandLine;
    }
}

}  // namespace
}  // namespace app
