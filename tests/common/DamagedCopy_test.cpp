#include "common/DamagedCopy.h"

#include <gtest/gtest.h>

#include <string>

#include "common/FilePermissions.h"
#include "common/TestFolder.h"

using common::CallTime;
using common::CopyStatus;
using testing_support::TestFolder;

namespace {

CallTime at(std::uint16_t hour, std::uint16_t minute, std::uint16_t second)
{
    return CallTime{2024, 3, 2, 5, hour, minute, second, 0};
}

}  // namespace

TEST(DamagedCopy, CopiesTheBytesBesideTheFileOwnerOnly)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("ks_tel.kt", std::string("uszkodzony\0plik", 15)));
    const auto r = common::keepDamagedCopy(dir / "ks_tel.kt", at(8, 5, 9));
    EXPECT_EQ(r.status, CopyStatus::Made);
    EXPECT_EQ(r.copy, dir / "ks_tel.kt.damaged-20240305-080509");
    EXPECT_EQ(dir.read("ks_tel.kt.damaged-20240305-080509"), std::string("uszkodzony\0plik", 15));
    EXPECT_TRUE(testing_support::ownerOnly(r.copy));
    EXPECT_EQ(dir.listing(), "ks_tel.kt;ks_tel.kt.damaged-20240305-080509;");
}

TEST(DamagedCopy, TheSameBytesAreKeptOnce)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("f", "abc"));
    const auto first = common::keepDamagedCopy(dir / "f", at(8, 0, 0));
    const auto again = common::keepDamagedCopy(dir / "f", at(9, 0, 0));
    EXPECT_EQ(again.status, CopyStatus::AlreadyKept);
    EXPECT_EQ(again.copy, first.copy);
    ASSERT_TRUE(dir.write("f", "abd"));  // same size, other bytes
    EXPECT_EQ(common::keepDamagedCopy(dir / "f", at(9, 0, 0)).status, CopyStatus::Made);
    EXPECT_EQ(common::damagedCopiesOf(dir / "f").size(), 2u);
}

TEST(DamagedCopy, OnlyTheNewestFewStay)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("f.damaged-notes.txt", "not a copy"));
    ASSERT_TRUE(dir.write("other.damaged-20240101-000000", "another file's copy"));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(dir.write("f", "content " + std::to_string(i)));
        // Two failures within one second get numbered names.
        EXPECT_EQ(common::keepDamagedCopy(dir / "f", at(10, 0, i < 2 ? 0 : 1)).status, CopyStatus::Made);
    }
    EXPECT_EQ(dir.listing(),
              "f;f.damaged-20240305-100001;f.damaged-20240305-100001-2;f.damaged-20240305-100001-3;"
              "f.damaged-notes.txt;other.damaged-20240101-000000;");
    EXPECT_EQ(dir.read("f.damaged-20240305-100001-3"), "content 4");
}

TEST(DamagedCopy, NothingToCopy)
{
    TestFolder dir;
    EXPECT_EQ(common::keepDamagedCopy(dir / "missing", at(1, 2, 3)).status, CopyStatus::Failed);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(common::keepDamagedCopy(dir / "folder", at(1, 2, 3)).status, CopyStatus::Failed);
    EXPECT_EQ(dir.listing(), "folder;");
}
