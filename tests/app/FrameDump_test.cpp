#include "app/FrameDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "RecordingView.h"
#include "common/FileIo.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// A frame with a control byte, a zero inside the payload and a Polish letter.
const std::string kFrame = std::string("F0\x01") + '\0' + "\xB9";

// "YYYY-MM-DD hh:mm:ss" with a digit wherever the shape has one.
bool isTimeStamp(std::string_view text)
{
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

TEST(FrameDumpTest, CharactersThenHexThenAnEmptyLine)
{
    EXPECT_THAT(frameDumpLines(kFrame, false), ElementsAre(" F  0 ?? ??  \xB9 ", "46 30 01 00 B9 ", ""));
    EXPECT_THAT(frameDumpLines(kFrame, true), ElementsAre(" F  0 ?? ??  ą ", "46 30 01 00 B9 ", ""));
    EXPECT_THAT(frameDumpLines("", false), ElementsAre("", "", ""));
}

TEST(FrameDumpTest, WindowGetsTheLinesAndTheFileStaysUntouched)
{
    test::RecordingView view;
    FrameDump dump(view);
    EXPECT_FALSE(dump.on());
    dump.dump("F");
    EXPECT_TRUE(view.debugLines.empty());

    dump.useWindow();
    dump.dump("F\r");
    EXPECT_THAT(view.debugLines, ElementsAre(" F ?? ", "46 0D ", ""));
}

TEST(FrameDumpTest, FileStartsEmptyAndStampsEachFrame)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rovizov-dump-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(common::writeFileAtomic(file, "left from the last run\r\n"));
    test::RecordingView view;
    FrameDump dump(view);
    ASSERT_TRUE(dump.useFile(file));
    EXPECT_TRUE(dump.on());
    dump.dump(kFrame);
    dump.dump("A");

    const std::string text = common::readFile(file).data;
    std::filesystem::remove(file);
    // Each frame: its time stamp, then the lines of frameDumpLines.
    const std::string first = "    F  0 ?? ??  \xB9 \r\n46 30 01 00 B9 \r\n\r\n";
    const std::string second = "    A \r\n41 \r\n\r\n";
    const std::size_t stamp = std::string_view("2024-12-31 23:59:59").size();
    ASSERT_EQ(text.size(), stamp + first.size() + stamp + second.size()) << text;
    EXPECT_TRUE(isTimeStamp(text.substr(0, stamp))) << text;
    EXPECT_EQ(text.substr(stamp, first.size()), first);
    EXPECT_TRUE(isTimeStamp(text.substr(stamp + first.size(), stamp))) << text;
    EXPECT_EQ(text.substr(2 * stamp + first.size()), second);
    EXPECT_TRUE(view.debugLines.empty());
}

}  // namespace
}  // namespace app
