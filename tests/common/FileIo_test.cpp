#include "common/FileIo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/FileSizeLimit.h"
#include "common/TestFolder.h"

using common::FileMode;
using common::ReadStatus;
using testing_support::FileSizeLimit;
using testing_support::modeOf;
using testing_support::TestFolder;

namespace {

}  // namespace

TEST(ReadFile, HonoursTheSizeBound)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("ten", "0123456789"));
    struct Case {
        std::size_t max;
        ReadStatus status;
    };
    for (const Case c : {Case{9, ReadStatus::TooLarge}, Case{10, ReadStatus::Ok}, Case{11, ReadStatus::Ok}}) {
        const auto r = common::readFile(dir / "ten", c.max);
        EXPECT_EQ(r.status, c.status) << "bound " << c.max;
        EXPECT_EQ(r.data, c.status == ReadStatus::Ok ? "0123456789" : "");
    }
}

TEST(ReadFile, TellsMissingEmptyAndFolder)
{
    TestFolder dir;
    EXPECT_EQ(common::readFile(dir / "none").status, ReadStatus::Missing);
    ASSERT_TRUE(dir.write("empty", ""));
    const auto empty = common::readFile(dir / "empty");
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_EQ(empty.data, "");
    EXPECT_EQ(common::readFile(dir.path()).status, ReadStatus::Error);
}

TEST(ReadFile, OnlyRegularFilesAreRead)
{
    TestFolder dir;
    // A pipe nobody writes to would block the reader for good; the test keeps it open itself
    // so that a regression fails instead of hanging.
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int keep = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(keep, 0);
    ASSERT_EQ(::write(keep, "abc", 3), 3);
    for (const std::filesystem::path& p :
         {fifo, std::filesystem::path("/dev/null"), std::filesystem::path("/dev/zero")}) {
        const auto r = common::readFile(p, 100);
        EXPECT_EQ(r.status, ReadStatus::Error) << p;
        EXPECT_EQ(r.data, "") << p;
    }
    ::close(keep);
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary)
{
    TestFolder dir;
    ASSERT_TRUE(common::writeFileAtomic(dir / "f", "old content"));
    ASSERT_TRUE(common::writeFileAtomic(dir / "f", std::string("new\0bytes", 9)));
    EXPECT_EQ(dir.read("f"), std::string("new\0bytes", 9));
    EXPECT_EQ(dir.listing(), "f;");
}

TEST(WriteFileAtomic, AFailedSaveReturnsFalseAndKeepsTheOldFile)
{
    TestFolder dir;
    // Into a folder that does not exist.
    EXPECT_FALSE(common::writeFileAtomic(dir / "missing" / "f", "x"));
    // Over a folder.
    std::filesystem::create_directory(dir / "folder");
    EXPECT_FALSE(common::writeFileAtomic(dir / "folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    // A file whose temporary name would be too long for the file system.
    const std::string longName(250, 'n');
    std::ofstream(dir / longName) << "old";
    EXPECT_FALSE(common::writeFileAtomic(dir / longName, "new"));
    EXPECT_EQ(dir.read(longName), "old");
    EXPECT_EQ(dir.listing(), "folder;" + longName + ";");
}

TEST(WriteFileAtomic, AWriteCutShortKeepsTheOldFile)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("book", "old"));
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(common::writeFileAtomic(dir / "book", std::string(1000, 'x')));
    }
    EXPECT_EQ(dir.read("book"), "old");
    EXPECT_EQ(dir.listing(), "book;");
}

TEST(WriteFileAtomic, PrivateFilesAreOwnerOnly)
{
    TestFolder dir;
    ASSERT_TRUE(common::writeFileAtomic(dir / "cfg", "x"));
    ::chmod((dir / "cfg").c_str(), 0644);
    ASSERT_TRUE(common::writeFileAtomic(dir / "cfg", "secret", FileMode::Private));
    EXPECT_EQ(modeOf(dir / "cfg"), 0600u);

    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(common::writeFileAtomic(dir / "plain", "x"));
    EXPECT_EQ(modeOf(dir / "plain"), 0666u & ~static_cast<unsigned>(mask));
}

TEST(AppendToFile, CreatesThenAppends)
{
    TestFolder dir;
    EXPECT_TRUE(common::appendToFile(dir / "log", "one\r\n"));
    EXPECT_TRUE(common::appendToFile(dir / "log", "two\r\n"));
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\r\n");
    EXPECT_FALSE(common::appendToFile(dir / "missing" / "log", "x"));
}
