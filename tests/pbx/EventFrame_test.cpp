#include "pbx/EventFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pbx/LoginValues.h"

namespace pbx {
namespace {

EventFrame frameOf(const std::string& bytes)
{
    return readEventFrame(bytes.data(), bytes.size());
}

TEST(EventFrame, ReadsTheHeaderFields)
{
    const EventFrame f = frameOf(std::string("F1AKAB") + '\x03' + "C21");
    EXPECT_EQ(f.kind, 'F');
    EXPECT_EQ(f.line, 0x1A);
    EXPECT_EQ(f.codeLetter, 'K');
    EXPECT_EQ(f.code, 20);
    EXPECT_EQ(f.loginCode(), "AB");
    EXPECT_EQ(f.lengthByte, 3);
    EXPECT_EQ(f.payload(), "C21");
    EXPECT_EQ(f.payloadAt(1), '2');
}

TEST(EventFrame, ReadsOnlyUpperCaseHexAndBase36Digits)
{
    EXPECT_EQ(frameOf("Ffa1").line, 0);     // lower case reads as 0
    EXPECT_EQ(frameOf("FF01").line, 0xF0);  // '1'..: second digit 0 read from '0'
    EXPECT_EQ(frameOf("F0GZ").line, 0);     // 'G' is no hex digit
    EXPECT_EQ(frameOf("F01Z").code, 35);
    EXPECT_EQ(frameOf("F01z").code, 0);
    EXPECT_EQ(frameOf("F01#").code, 0);
}

TEST(EventFrame, ShortFramesReadMissingFieldsAsZero)
{
    for (const std::string& bytes :
         {std::string(), std::string("F"), std::string("F0"), std::string("F05K")}) {
        const EventFrame f = frameOf(bytes);
        EXPECT_EQ(f.size, bytes.size());
        EXPECT_EQ(f.lengthByte, 0) << bytes;
        EXPECT_TRUE(f.payload().empty()) << bytes;
        EXPECT_EQ(f.payloadAt(0), '\0') << bytes;
        EXPECT_LE(f.loginCode().size(), 2u);
    }
    EXPECT_EQ(frameOf("F05KA").loginCode(), "A");
}

TEST(EventFrame, FramesAreCutAt107BytesAndTextsAtTheirFirstZero)
{
    const std::string longFrame = "F05M" + std::string("AB") + '\x7F' + std::string(300, '9');
    const EventFrame f = frameOf(longFrame);
    EXPECT_EQ(f.size, EventFrame::kMaxSize);
    EXPECT_EQ(f.payload().size(), EventFrame::kMaxSize - 7);
    EXPECT_EQ(f.bytes[EventFrame::kMaxSize], '\0');

    const EventFrame cut =
        frameOf(std::string("F011AB\x05"
                            "12\0"
                            "999",
                            12));
    EXPECT_EQ(cut.size, 12u);
    EXPECT_EQ(cut.payload(), "12");
    // Binary fields may hold a zero: bytes at fixed positions after it are still read.
    EXPECT_EQ(cut.payloadAt(2), '\0');
    EXPECT_EQ(cut.payloadAt(3), '9');
    EXPECT_EQ(cut.textFrom(10), "99");  // the datagram was 12 bytes
    EXPECT_EQ(cut.payloadAt(5), '\0');  // past the received length
}

TEST(EventFrame, ALyingLengthByteNeverReachesPastTheText)
{
    // Claims 255 payload bytes, carries 3.
    const EventFrame f = frameOf(std::string("4021AB") + '\xFF' + "123");
    EXPECT_EQ(f.lengthByte, 255);
    EXPECT_EQ(f.payloadCut(), "123");
    // Claims 1, carries 3: the payload is cut at the length byte.
    EXPECT_EQ(frameOf(std::string("4021AB") + '\x01' + "123").payloadCut(), "1");
    // A zero length byte cuts the payload but not the text that follows it.
    const EventFrame zeroLength = frameOf(std::string("F05IAB") + '\0' + "1214");
    EXPECT_TRUE(zeroLength.payloadCut().empty());
    EXPECT_EQ(zeroLength.payload(), "1214");
}

TEST(EventFrame, DecimalAtStopsAtNonDigitsAndTheEnd)
{
    EXPECT_EQ(decimalAt("a0412", 1, 2), 4);
    EXPECT_EQ(decimalAt("a0412", 3, 2), 12);
    EXPECT_EQ(decimalAt("a7", 1, 2), 7);
    EXPECT_EQ(decimalAt("a7", 5, 2), 0);
    EXPECT_EQ(decimalAt("ax1", 1, 2), 0);
}

std::string loginReply(char result, const std::string& body, char length)
{
    return std::string("FFFFQZ") + length + result + body;
}

TEST(LoginReply, AcceptedReplyFillsTheLoginValues)
{
    // terminal 0x85, own line 3, own number 12, hiding on, key ports 0x11 0xFF 0x13 0x14,
    // permissions bits 0, 3, 6 and the text "Jan Kowalski".
    const std::string body = std::string("\x85\x03\x0C") + "1" + "\x11\xFF\x13\x14" + "\x49" + "Jan Kowalski";
    const LoginReply r = parseLoginReply(frameOf(loginReply('O', body, 13)));
    ASSERT_TRUE(r.accepted());
    const LoginValues& v = r.values;
    EXPECT_EQ(v.loginCodeText(), "QZ");
    EXPECT_EQ(v.terminalId, 0x85);
    EXPECT_EQ(v.ownLine, 3);
    EXPECT_EQ(v.ownNumber, 12);
    EXPECT_TRUE(v.numberHiding);
    EXPECT_EQ(v.keyPorts, (std::array<std::uint8_t, 4>{0x11, 0xFF, 0x13, 0x14}));
    EXPECT_TRUE(v.permissionBit0);
    EXPECT_TRUE(v.pickupAllowed);
    EXPECT_FALSE(v.conferenceAllowed);
    EXPECT_TRUE(v.intrusionAllowed);
    EXPECT_FALSE(v.dndAllowed);
    EXPECT_EQ(v.text, "Jan Kowalski");  // at most length - 1 = 12 characters
}

TEST(LoginReply, TextIsLimitedByTheLengthByteAndTheFrame)
{
    const std::string body = std::string("\x05\x03\x0C") + "0" + "\xFF\xFF\xFF\xFF" + "\x80" +
                             "\xAF"
                             "aneta";  // Windows-1250 on the wire
    EXPECT_EQ(parseLoginReply(frameOf(loginReply('O', body, 4))).values.text, "Żan");
    EXPECT_EQ(parseLoginReply(frameOf(loginReply('O', body, 100))).values.text, "Żaneta");
    // No permission bits and no key ports: the zero bytes do not hide the text after them.
    const std::string zeros = std::string("\x05\x03\x0C") + "0" + std::string(5, '\0') + "Ola";
    const LoginReply bare = parseLoginReply(frameOf(loginReply('O', zeros, 20)));
    EXPECT_EQ(bare.values.permissionBits, 0);
    EXPECT_EQ(bare.values.text, "Ola");
    // A reply cut after the permissions has no text and no crash.
    EXPECT_EQ(parseLoginReply(frameOf(loginReply('O', body.substr(0, 9), 100))).values.text, "");
}

TEST(LoginReply, RefusalsKeepTheirCodeAndNoValues)
{
    const LoginReply wrong = parseLoginReply(frameOf(loginReply('F', "", 1)));
    EXPECT_FALSE(wrong.accepted());
    EXPECT_EQ(wrong.result, 'F');
    EXPECT_EQ(wrong.values.terminalId, 0);
    EXPECT_EQ(parseLoginReply(frameOf(loginReply('N', "", 1))).result, 'N');
}

TEST(LoginValues, ForeignLoginCodeIsDetected)
{
    LoginValues v;
    v.loginCode = {'Q', 'Z', '\0'};
    EXPECT_FALSE(
        v.isForeign(frameOf("F05KQZ\x02"
                            "A0")));
    EXPECT_TRUE(
        v.isForeign(frameOf("F05KQY\x02"
                            "A0")));
    EXPECT_TRUE(v.isForeign(frameOf("F05K")));
}

}  // namespace
}  // namespace pbx
