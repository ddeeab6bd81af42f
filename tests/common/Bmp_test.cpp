#include "common/Bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/TestFolder.h"

namespace {

using common::BmpProblem;
using common::decodeBmp;
using common::encodeBmp;

void put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void put16(std::string& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// A 3 x 2 picture with a fully transparent coloured pixel and a half transparent one, so that
// premultiplying anywhere would show.
std::vector<std::uint8_t> samplePixels()
{
    return {
        255, 0,  0,  255, /**/ 0,  255, 0,  128, /**/ 0,  0,   255, 0,  // top row
        10,  20, 30, 40,  /**/ 50, 60,  70, 80,  /**/ 90, 100, 110, 255,
    };
}

std::string sampleFile()
{
    return encodeBmp(3, 2, samplePixels().data());
}

TEST(Bmp, WrittenFileReadsBackWithStraightAlphaTopRowFirst)
{
    const common::BmpResult r = decodeBmp(sampleFile());
    ASSERT_TRUE(r.ok()) << common::describe(r.problem);
    EXPECT_EQ(r.image.width, 3);
    EXPECT_EQ(r.image.height, 2);
    EXPECT_EQ(r.image.rgba, samplePixels());
}

TEST(Bmp, TopDownRowsAreTurnedTheRightWayUp)
{
    std::string file = sampleFile();
    const std::size_t pixels = file.size() - 24;
    // Swap the two rows and say the file starts with the top one.
    std::string bottom = file.substr(pixels, 12);
    std::string top = file.substr(pixels + 12, 12);
    file.replace(pixels, 12, top);
    file.replace(pixels + 12, 12, bottom);
    put32(file, 22, static_cast<std::uint32_t>(-2));
    const common::BmpResult r = decodeBmp(file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.image.rgba, samplePixels());
}

// A plain information header without masks: the fourth byte is alpha, unless no pixel uses
// it at all, which is how programs without alpha write 32-bit files.
std::string plainFile(std::uint8_t alpha)
{
    std::string b(14 + 40 + 4, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 1);
    put32(b, 22, 1);
    put16(b, 26, 1);
    put16(b, 28, 32);
    b[54] = 1;  // blue
    b[55] = 2;  // green
    b[56] = 3;  // red
    b[57] = static_cast<char>(alpha);
    return b;
}

TEST(Bmp, UncompressedPixelsTakeTheFourthByteAsAlphaUnlessNoneIsSet)
{
    const common::BmpResult half = decodeBmp(plainFile(0x80));
    ASSERT_TRUE(half.ok());
    EXPECT_EQ(half.image.rgba, (std::vector<std::uint8_t>{3, 2, 1, 0x80}));
    const common::BmpResult none = decodeBmp(plainFile(0));
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.image.rgba, (std::vector<std::uint8_t>{3, 2, 1, 0xFF}));
}

TEST(Bmp, BitFieldMasksOfOtherWidthsAreScaledAndAMissingAlphaMaskIsOpaque)
{
    std::string file = encodeBmp(1, 1, std::vector<std::uint8_t>{0, 0, 0, 0}.data());
    put32(file, 54, 0x3FF00000);  // red: 10 bits
    put32(file, 58, 0x000FFC00);  // green: 10 bits
    put32(file, 62, 0x000003E0);  // blue: 5 bits
    put32(file, 66, 0);           // no alpha
    put32(file, file.size() - 4, 0x3FF00000 | (0x200 << 10) | (0x1F << 5));
    const common::BmpResult r = decodeBmp(file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.image.rgba, (std::vector<std::uint8_t>{255, 128, 255, 255}));
}

struct Hostile {
    const char* name;
    std::string bytes;
    BmpProblem expected;
};

std::string patched(std::size_t at, std::uint32_t value, bool wide = true)
{
    std::string f = sampleFile();
    if (wide) {
        put32(f, at, value);
    } else {
        put16(f, at, static_cast<std::uint16_t>(value));
    }
    return f;
}

std::vector<Hostile> hostileFiles()
{
    const std::string good = sampleFile();
    std::string core = good.substr(0, 26);
    put32(core, 14, 12);
    std::string overlapping = patched(58, 0x00FF0000);  // green on red's bits
    std::string huge = patched(18, 8000);
    put32(huge, 22, 8000);
    return {
        {"empty", "", BmpProblem::NotBmp},
        {"magic only", "BM", BmpProblem::Truncated},
        {"wrong magic", "PK" + good.substr(2), BmpProblem::NotBmp},
        {"cut in the header", good.substr(0, 60), BmpProblem::Truncated},
        {"cut in the pixels", good.substr(0, good.size() - 1), BmpProblem::Truncated},
        {"offset past the end", patched(10, 0xFFFFFFF0), BmpProblem::Truncated},
        {"offset leaving too few pixels", patched(10, static_cast<std::uint32_t>(good.size() - 4)),
         BmpProblem::Truncated},
        {"unknown header size", patched(14, 64), BmpProblem::Unsupported},
        {"absurd header size", patched(14, 0xFFFFFFFF), BmpProblem::Unsupported},
        {"zero width", patched(18, 0), BmpProblem::BadSize},
        {"negative width", patched(18, static_cast<std::uint32_t>(-3)), BmpProblem::BadSize},
        {"zero height", patched(22, 0), BmpProblem::BadSize},
        {"most negative height", patched(22, 0x80000000), BmpProblem::BadSize},
        {"too wide", patched(18, 100000), BmpProblem::BadSize},
        {"too many pixels", huge, BmpProblem::BadSize},
        {"24 bits", patched(28, 24, false), BmpProblem::Not32Bit},
        {"core header", core, BmpProblem::Not32Bit},
        {"run-length compression", patched(30, 1), BmpProblem::Unsupported},
        {"mask with a gap", patched(54, 0x00F0F000), BmpProblem::Unsupported},
        {"masks sharing bits", overlapping, BmpProblem::Unsupported},
    };
}

TEST(Bmp, HostileFilesAreRefusedWithTheirReason)
{
    for (const Hostile& h : hostileFiles()) {
        const common::BmpResult r = decodeBmp(h.bytes);
        EXPECT_EQ(r.problem, h.expected) << h.name;
        EXPECT_TRUE(r.image.rgba.empty()) << h.name;
    }
}

TEST(Bmp, FilesThatCannotBeReadAreToldApart)
{
    testing_support::TestFolder folder;
    EXPECT_EQ(common::loadBmp(folder / "none.bmp").problem, BmpProblem::Missing);
    EXPECT_EQ(common::loadBmp(folder.path()).problem, BmpProblem::Unreadable);
    ASSERT_TRUE(common::writeFileAtomic(folder / "ok.bmp", sampleFile()));
    const common::BmpResult r = common::loadBmp(folder / "ok.bmp");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.image.rgba, samplePixels());
}

}  // namespace
