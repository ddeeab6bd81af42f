#include "app/FrameDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "RecordingView.h"
#include "common/FileIo.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// A frame with a control byte, a zero inside the payload and a Polish letter.
const std::string kFrame = std::string("F0\x01") + '\0' + "\xB9";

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
    EXPECT_THAT(
        text,
        MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}    F  0 \\?\\? \\?\\?  \xB9 \r\n"
                     "46 30 01 00 B9 \r\n\r\n"
                     "[0-9 :-]{19}    A \r\n41 \r\n\r\n"));
    EXPECT_TRUE(view.debugLines.empty());
}

}  // namespace
}  // namespace app
