#include "common/TaggedFile.h"

#include <gtest/gtest.h>

#include <string>

using common::TaggedReader;
using common::TaggedWriter;
using Item = TaggedReader::Item;

namespace {

std::string bytes(std::initializer_list<int> list)
{
    std::string out;
    for (const int b : list) {
        out += static_cast<char>(b);
    }
    return out;
}

}  // namespace

TEST(TaggedWriter, LaysOutTagLengthAndValueLittleEndian)
{
    TaggedWriter w;
    w.field(0x01020304, "ab");
    w.u8(5, 0xFE);
    w.u16(6, 0x1234);
    w.u32(7, 0xA1B2C3D4);
    w.recordStart();
    w.fixedText(8, "Łza", 5);
    const std::string expected =
        bytes({0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0, 'a',  'b',                           //
               5,    0,    0,    0,    1, 0, 0, 0, 0xFE,                                //
               6,    0,    0,    0,    2, 0, 0, 0, 0x34, 0x12,                          //
               7,    0,    0,    0,    4, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0, 0,  //
               8,    0,    0,    0,    5, 0, 0, 0, 0xA3, 'z',  'a',  0,    0});
    EXPECT_EQ(w.bytes(), expected);
}

TEST(TaggedReader, ReadsFieldsAndRecordStarts)
{
    TaggedWriter w;
    w.recordStart();
    w.field(1, "xyz");
    w.field(2, "");
    TaggedReader r(w.bytes(), true);
    EXPECT_EQ(r.next(), Item::RecordStart);
    ASSERT_EQ(r.next(), Item::Field);
    EXPECT_EQ(r.tag(), 1u);
    EXPECT_EQ(r.value(), "xyz");
    ASSERT_EQ(r.next(), Item::Field);
    EXPECT_EQ(r.tag(), 2u);
    EXPECT_EQ(r.value(), "");
    EXPECT_EQ(r.next(), Item::End);
    EXPECT_EQ(r.next(), Item::End);
}

TEST(TaggedReader, TagZeroIsAnOrdinaryFieldWithoutRecords)
{
    const std::string data = bytes({0, 0, 0, 0, 1, 0, 0, 0, 'q'});
    TaggedReader r(data);
    ASSERT_EQ(r.next(), Item::Field);
    EXPECT_EQ(r.tag(), 0u);
    EXPECT_EQ(r.value(), "q");
}

TEST(TaggedReader, CutInputIsReportedAndNeverReadPast)
{
    const std::string cases[] = {
        bytes({1, 0}),                                    // half a tag
        bytes({1, 0, 0, 0}),                              // a tag without its length
        bytes({1, 0, 0, 0, 4, 0}),                        // half a length
        bytes({1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b'}),        // value shorter than its length
        bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})  // a length near 4 GiB
    };
    for (const auto& data : cases) {
        TaggedReader r(data);
        EXPECT_EQ(r.next(), Item::Truncated) << testing::PrintToString(data);
        EXPECT_EQ(r.value(), "");
        EXPECT_EQ(r.next(), Item::End);
    }
    TaggedReader records(bytes({0, 0}), true);  // even a bare tag 0 needs all four bytes
    EXPECT_EQ(records.next(), Item::Truncated);
}

TEST(TaggedReader, ValueAsNumber)
{
    const std::string data = bytes({1, 0, 0, 0, 2, 0, 0, 0, 0x34, 0x12,  //
                                    2, 0, 0, 0, 6, 0, 0, 0, 1,    2,    3, 4, 5, 6});
    TaggedReader r(data);
    ASSERT_EQ(r.next(), Item::Field);
    EXPECT_EQ(r.valueU32(), 0x1234u);  // zero-extended
    ASSERT_EQ(r.next(), Item::Field);
    EXPECT_EQ(r.valueU32(), 0x04030201u);  // the low four bytes
    ASSERT_EQ(r.next(), Item::End);
    EXPECT_EQ(r.valueU32(), 0u);  // no value at all
}

TEST(FixedText, CutsToTheFieldAndConvertsTheCodePage)
{
    struct Case {
        std::string utf8;
        std::size_t width;
        std::string field;
    };
    const Case cases[] = {
        {"Żółw", 6, bytes({0xAF, 0xF3, 0xB3, 'w', 0, 0})},
        {"Żółw", 5, bytes({0xAF, 0xF3, 0xB3, 'w', 0})},
        {"Żółw", 4, bytes({0xAF, 0xF3, 0xB3, 0})},  // at most width - 1 characters
        {"", 3, bytes({0, 0, 0})},
        {std::string("ab\0cd", 5), 6, bytes({'a', 'b', 0, 0, 0, 0})},  // a NUL ends the text
        {"日", 3, bytes({'?', 0, 0})},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        common::putFixedText(out, c.utf8, c.width);
        EXPECT_EQ(out, c.field) << c.utf8 << " in " << c.width;
    }
    EXPECT_EQ(common::getFixedText(bytes({0xAF, 0xF3, 0xB3, 'w', 0, 'x'})), "Żółw");
    EXPECT_EQ(common::getFixedText(bytes({'a', 'b', 0xB9})), "abą");  // no terminator: the whole field
    EXPECT_EQ(common::getFixedText(""), "");
}
