#include "globalbook/Client_protocol.h"

#include <gtest/gtest.h>

#include "BookTestSupport.h"

namespace globalbook {
namespace {

using testing::framed;
using testing::readLe32;

std::vector<std::string> drain(PacketQueue& q)
{
    std::vector<std::string> out;
    while (auto p = q.take()) {
        out.push_back(*p);
    }
    return out;
}

TEST(GlobalBookFraming, EightBytePayloadLeavesAsTwelveBytes)
{
    ClientProtocol p;
    ASSERT_TRUE(p.queueMessage(encodeListRequest()));
    const std::string_view out = p.pendingSend();
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(readLe32(out, 0), 12u);
    EXPECT_EQ(out.substr(4), encodeListRequest());
}

TEST(GlobalBookFraming, PartialSendsKeepTheRestInOrder)
{
    ClientProtocol p;
    ASSERT_TRUE(p.queueMessage("abcde"));
    ASSERT_TRUE(p.queueMessage("fgh"));
    const std::string all(p.pendingSend());
    p.consumeSent(3);
    EXPECT_EQ(p.pendingSend(), all.substr(3));
    ASSERT_TRUE(p.queueMessage("ij"));
    p.consumeSent(9);
    EXPECT_EQ(p.pendingSend(), all.substr(12) + framed("ij"));
    p.consumeSent(100);
    EXPECT_FALSE(p.hasPendingSend());
}

TEST(GlobalBookFraming, FullSendBufferDropsTheNewMessage)
{
    ClientProtocol p(21);
    EXPECT_TRUE(p.queueMessage(std::string(12, 'a')));  // 16 bytes framed
    EXPECT_FALSE(p.queueMessage("bb"));                 // would make 22
    EXPECT_TRUE(p.queueMessage("c"));                   // exactly 21
    EXPECT_EQ(p.pendingSend(), framed(std::string(12, 'a')) + framed("c"));
    EXPECT_FALSE(p.queueMessage(""));
}

TEST(GlobalBookFraming, TwoFramesInOneReadComeOutInOrder)
{
    ClientProtocol p;
    PacketQueue q;
    p.received(framed("first") + framed("second"));
    EXPECT_EQ(p.extractFrames(q).frames, 2u);
    EXPECT_EQ(drain(q), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(p.receivedBytes(), 0u);
}

TEST(GlobalBookFraming, SplitFrameCompletesWithItsLastByte)
{
    ClientProtocol p;
    PacketQueue q;
    const std::string bytes = framed("payload") + framed("x").substr(0, 2);
    for (std::size_t i = 0; i + 1 < 11; ++i) {
        p.received(bytes.substr(i, 1));
        EXPECT_EQ(p.extractFrames(q).frames, 0u) << i;
    }
    p.received(bytes.substr(10));
    const auto r = p.extractFrames(q);
    EXPECT_EQ(r.frames, 1u);
    EXPECT_FALSE(r.malformed);
    EXPECT_EQ(drain(q), std::vector<std::string>{"payload"});
    EXPECT_EQ(p.receivedBytes(), 2u);  // the next frame's beginning waits
}

TEST(GlobalBookFraming, TotalOutsideTheMessageSizesIsMalformed)
{
    const struct {
        std::uint32_t total;
        bool malformed;
    } cases[] = {{0, true}, {4, true}, {5, false}, {1150, false}, {1151, true}, {0xFFFFFFFF, true}};
    for (const auto& c : cases) {
        ClientProtocol p;
        PacketQueue q;
        std::string bytes;
        testing::le32(bytes, c.total);
        p.received(bytes);
        EXPECT_EQ(p.extractFrames(q).malformed, c.malformed) << c.total;
        EXPECT_TRUE(q.empty());
    }
}

TEST(GlobalBookFraming, FramesBeforeAMalformedOneAreKept)
{
    ClientProtocol p;
    PacketQueue q;
    p.received(framed("ok") + std::string("\x02\0\0\0", 4));
    const auto r = p.extractFrames(q);
    EXPECT_TRUE(r.malformed);
    EXPECT_EQ(drain(q), std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace globalbook
