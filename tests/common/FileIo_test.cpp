#include "common/FileIo.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>

#include "common/FilePermissions.h"
#include "common/FileSizeLimit.h"
#include "common/TestFolder.h"

using common::FileMode;
using common::ReadStatus;
using testing_support::FileSizeLimit;
using testing_support::ownerOnly;
using testing_support::TestFolder;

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
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes or devices in the file system";
#else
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
#endif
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
    ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT();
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
#ifndef _WIN32
    ::chmod((dir / "cfg").c_str(), 0644);
#endif
    ASSERT_TRUE(common::writeFileAtomic(dir / "cfg", "secret", FileMode::Private));
    EXPECT_TRUE(ownerOnly(dir / "cfg"));
    EXPECT_EQ(dir.read("cfg"), "secret");

    // A normal save, also over a private file, gets the ordinary permissions.
    ASSERT_TRUE(common::writeFileAtomic(dir / "cfg", "plain"));
#ifdef _WIN32
    EXPECT_FALSE(ownerOnly(dir / "cfg"));
#else
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(testing_support::permissionBits(dir / "cfg"), 0666u & ~static_cast<unsigned>(mask));
#endif
}

TEST(AppendToFile, CreatesThenAppends)
{
    TestFolder dir;
    EXPECT_TRUE(common::appendToFile(dir / "log", "one\r\n"));
    EXPECT_TRUE(common::appendToFile(dir / "log", "two\r\n"));
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\r\n");
    EXPECT_FALSE(common::appendToFile(dir / "missing" / "log", "x"));
}
