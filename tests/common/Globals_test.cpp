#include "common/Globals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "common/ProgramFile.h"
#include "common/TestFolder.h"

using common::CallTime;
using testing_support::TestFolder;

namespace {

CallTime at(int year, int month, int day, int hour, int minute, int second)
{
    CallTime t;
    t.year = static_cast<std::uint16_t>(year);
    t.month = static_cast<std::uint16_t>(month);
    t.day = static_cast<std::uint16_t>(day);
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    return t;
}

}  // namespace

TEST(FormatCallTime, TodayShowsTheWordAndOtherDaysTheDate)
{
    const CallTime today = at(2024, 3, 15, 17, 0, 0);
    struct Case {
        CallTime time;
        std::string text;
    };
    const Case cases[] = {
        {at(2024, 3, 15, 8, 5, 9), "dzisiaj,  08:05:09"},
        {at(2024, 2, 15, 8, 5, 9), "2024-02-15,  08:05:09"},  // same day of an earlier month
        {at(2023, 3, 15, 23, 59, 59), "2023-03-15,  23:59:59"},
        {at(2024, 3, 14, 0, 0, 0), "2024-03-14,  00:00:00"},
        {at(65535, 65535, 65535, 65535, 65535, 65535), "65535-65535-65535,  65535:65535:65535"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::formatCallTime(c.time, today), c.text);
    }
}

TEST(Globals, IsAllDigits)
{
    EXPECT_TRUE(common::isAllDigits(""));
    EXPECT_TRUE(common::isAllDigits("0123456789"));
    EXPECT_FALSE(common::isAllDigits("12a"));
    EXPECT_FALSE(common::isAllDigits(" 12"));
    EXPECT_FALSE(common::isAllDigits("+48"));
    EXPECT_FALSE(common::isAllDigits("١٢"));  // digits of other scripts are not 0..9
}

TEST(Globals, JoinName)
{
    struct Case {
        const char* first;
        const char* last;
        const char* extra;
        const char* out;
    };
    const Case cases[] = {
        {"", "Kowalski", "kom.", "Kowalski (kom.)"},
        {"", "", "", ""},
        {"Jan", "Kowalski", "", "Jan Kowalski"},
        {"Jan", "", "dom", "Jan (dom)"},
        {"", "", "dom", " (dom)"},
        {"Łucja", "Żak", "służbowy", "Łucja Żak (służbowy)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::joinName(c.first, c.last, c.extra), c.out);
    }
}

TEST(NoPermissionNotice, LastsThreeSecondsAndRestarts)
{
    platform::FakeClock clock(0xFFFFF000u);  // across the 32-bit wrap
    common::NoPermissionNotice notice(clock);
    EXPECT_FALSE(notice.noPermissionShown());
    notice.showNoPermission();
    clock.advance(2999);
    EXPECT_TRUE(notice.noPermissionShown());
    notice.showNoPermission();  // restarts the 3000 ms
    clock.advance(2999);
    EXPECT_TRUE(notice.noPermissionShown());
    clock.advance(1);
    EXPECT_FALSE(notice.noPermissionShown());
    clock.advance(0xFFFFFFFFu - 5000);  // long after: it stays cleared, no false re-show on wrap
    EXPECT_FALSE(notice.noPermissionShown());
}

TEST(LogLine, StampsAndEndsWithCrLf)
{
    EXPECT_EQ(common::logStamp(at(2024, 3, 5, 8, 5, 9)), "2024-03-05 08:05:09   ");
    TestFolder dir;
    const auto file = dir / "filedebug.txt";
    ASSERT_TRUE(common::logLine(file, false, "plain"));
    ASSERT_TRUE(common::logLine(file, true, "K\xB9"));  // frame bytes are written as they came
    const std::string text = dir.read("filedebug.txt");
    EXPECT_TRUE(
        std::regex_match(text, std::regex("plain\r\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d   K\xB9\r\n")))
        << text;
    EXPECT_FALSE(common::logLine(dir / "missing" / "log.txt", true, "x"));
}

TEST(Folders, UseAppFolderCreatesEveryFolderAndKeepsTheCurrentDirectory)
{
    TestFolder dir;
    const auto cwd = std::filesystem::current_path();
    const auto target = dir / "VKL System" / "Rovizov";
    const auto used = common::useAppFolder(target);
    EXPECT_TRUE(used.ok);
    EXPECT_EQ(used.path, target);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    ASSERT_TRUE(dir.write("file", "x"));
    EXPECT_FALSE(common::useAppFolder(dir / "file" / "sub").ok);
}

TEST(Folders, CreatePathLeavesExistingFoldersAlone)
{
    TestFolder dir;
    ASSERT_TRUE(common::createPath(dir / "a" / "b"));
    ASSERT_TRUE(dir.write("a/b/keep", "x"));
    EXPECT_TRUE(common::createPath(dir / "a" / "b"));
    EXPECT_TRUE(common::createPath((dir / "a" / "b").string() + "/"));
    EXPECT_EQ(dir.read("a/b/keep"), "x");
    EXPECT_FALSE(common::createPath(dir / "a" / "b" / "keep" / "c"));  // a file in the way
}

TEST(Folders, DataFilePathsResolveAgainstTheFolder)
{
#ifdef _WIN32
    const char* absolute = "C:\\Users\\u\\książka.kt";
    const std::filesystem::path expected(u8"C:\\Users\\u\\książka.kt");
#else
    const char* absolute = "/home/u/książka.kt";
    const std::filesystem::path expected(u8"/home/u/książka.kt");  // UTF-8 whatever the locale
#endif
    EXPECT_EQ(common::dataFilePath("/data", "ks_tel.kt"), std::filesystem::path("/data/ks_tel.kt"));
    EXPECT_EQ(common::dataFilePath("/data", absolute), expected);
    EXPECT_TRUE(
        std::filesystem::exists(common::useProgramFolder() / testing_support::programFile("test_common")));
}

TEST(CallTime, StoresEightLittleEndianFields)
{
    CallTime t = at(2024, 12, 31, 23, 58, 7);
    t.dayOfWeek = 2;
    t.milliseconds = 999;
    const std::string bytes = common::encodeCallTime(t);
    const std::string expected("\xE8\x07\x0C\x00\x02\x00\x1F\x00\x17\x00\x3A\x00\x07\x00\xE7\x03", 16);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(common::decodeCallTime(bytes), t);
    EXPECT_EQ(common::decodeCallTime(bytes.substr(0, 15)), CallTime{});
}
