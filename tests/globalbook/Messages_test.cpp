#include "globalbook/Messages.h"

#include <gtest/gtest.h>

#include "BookTestSupport.h"

namespace globalbook {
namespace {

using testing::bodyBytes;
using testing::le32;
using testing::message;
using testing::readLe32;

std::string hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

ContactBody polishContact()
{
    ContactBody c;
    c.firstName = "Łucja";
    c.lastName = "Żółć";
    c.company = "Firma Ąę";
    c.email = "l@x.pl";
    c.numbers[0] = "12";
    c.descriptions[0] = "wewnętrzny";
    c.numbers[14] = "600100200";
    c.descriptions[14] = "komórkowy";
    return c;
}

TEST(GlobalBookMessages, FixedClientMessagesAreByteExact)
{
    const struct {
        std::string encoded;
        std::string expectedHex;
    } cases[] = {
        {encodeHello(),
         "10000000"
         "0f270000"
         "01000000"
         "00000000"},
        {encodeListRequest(),
         "08000000"
         "01000000"},
        {encodeNotesRequest(),
         "08000000"
         "2e230000"},
        {encodeDeleteContact(0x01020304),
         "0c000000"
         "2c230000"
         "04030201"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(c.encoded), c.expectedHex);
    }
}

TEST(GlobalBookMessages, ContactBodyPutsWindows1250TextsAtTheirOffsets)
{
    const std::string body = encodeContactBody(polishContact());
    ASSERT_EQ(body.size(), 1134u);
    EXPECT_EQ(body.substr(0, 6), std::string("\xA3ucja\0", 6));
    EXPECT_EQ(body.substr(21, 5), std::string("\xAF\xF3\xB3\xE6\0", 5));
    EXPECT_EQ(body.substr(52, 9), std::string("Firma \xA5\xEA\0", 9));
    EXPECT_EQ(body.substr(113, 7), std::string("l@x.pl\0", 7));
    EXPECT_EQ(body.substr(174, 3), std::string("12\0", 3));
    EXPECT_EQ(body.substr(174 + 14 * 32, 10), std::string("600100200\0", 10));
    EXPECT_EQ(body.substr(654, 11), std::string("wewn\xEAtrzny\0", 11));
    EXPECT_EQ(body.substr(654 + 14 * 32, 10), std::string("kom\xF3rkowy\0", 10));
    // Everything after a text is zero-filled.
    EXPECT_EQ(body.substr(177, 32 - 3), std::string(29, '\0'));
}

TEST(GlobalBookMessages, ContactMessagesCarryTheBodyAfterTheirHeader)
{
    const ContactBody c = polishContact();
    const std::string body = encodeContactBody(c);

    const std::string add = encodeAddContact(c);
    ASSERT_EQ(add.size(), 1142u);
    EXPECT_EQ(readLe32(add, 0), 1142u);
    EXPECT_EQ(readLe32(add, 4), 2u);
    EXPECT_EQ(add.substr(8), body);  // no param: the body follows the type

    const std::string edit = encodeEditContact(77, c);
    ASSERT_EQ(edit.size(), 1146u);
    EXPECT_EQ(readLe32(edit, 0), 1146u);
    EXPECT_EQ(readLe32(edit, 4), 9003u);
    EXPECT_EQ(readLe32(edit, 8), 77u);
    EXPECT_EQ(edit.substr(12), body);
}

TEST(GlobalBookMessages, SetNoteIsZeroFilledAndKeepsRoomForTheTerminator)
{
    const std::string note = encodeSetNote(5, "Linia 1\r\nąę");
    ASSERT_EQ(note.size(), 712u);
    EXPECT_EQ(readLe32(note, 0), 712u);
    EXPECT_EQ(readLe32(note, 4), 9005u);
    EXPECT_EQ(readLe32(note, 8), 5u);
    EXPECT_EQ(note.substr(12, 12), std::string("Linia 1\r\n\xB9\xEA\0", 12));
    EXPECT_EQ(note.substr(24), std::string(700 - 12, '\0'));

    const std::string longNote = encodeSetNote(5, std::string(800, 'x'));
    ASSERT_EQ(longNote.size(), 712u);
    EXPECT_EQ(longNote.substr(12, 699), std::string(699, 'x'));
    EXPECT_EQ(longNote[711], '\0');

    EXPECT_EQ(encodeSetNote(5, "").substr(12), std::string(700, '\0'));
}

TEST(GlobalBookMessages, ContactItemDecodesTextsAndCutsUnterminatedFields)
{
    std::string body = bodyBytes("Jan", "\xAF\xF3\xB3w", "Alfa", "0555");
    body.replace(654, 3, "dom");
    body.replace(113, 61, std::string(61, 'e'));  // e-mail field without terminator
    const auto m = decodeServerMessage(message(10000, 42, body));
    ASSERT_TRUE(m.has_value());
    const auto* item = std::get_if<ContactItem>(&*m);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->globalId, 42);
    EXPECT_EQ(item->contact.firstName, "Jan");
    EXPECT_EQ(item->contact.lastName, "Żółw");
    EXPECT_EQ(item->contact.company, "Alfa");
    EXPECT_EQ(item->contact.email, std::string(61, 'e'));
    EXPECT_EQ(item->contact.numbers[0], "0555");
    EXPECT_EQ(item->contact.descriptions[0], "dom");
    EXPECT_EQ(item->contact.numbers[1], "");
    EXPECT_EQ(encodeContactBody(polishContact()),
              encodeContactBody(decodeContactBody(encodeContactBody(polishContact()))));
}

TEST(GlobalBookMessages, ServerMessagesDecodeAndShortOnesAreIgnored)
{
    std::string minor;
    le32(minor, 3);
    struct Case {
        std::string payload;
        std::size_t minSize;  // one byte less must be ignored
    };
    const Case cases[] = {
        {message(9999, 2, minor), 16}, {message(10000, 1, bodyBytes("a", "b")), 1146},
        {testing::listEnd(), 8},       {message(10002, 1), 12},
        {message(10003, 2), 12},       {message(10004, 1), 12},
        {message(10005, 9), 12},       {message(10006, 5), 12},
        {message(10007, 9), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(readLe32(c.payload, 4));
        ASSERT_EQ(c.payload.size(), c.minSize);
        EXPECT_TRUE(decodeServerMessage(c.payload).has_value());
        EXPECT_FALSE(decodeServerMessage(std::string_view(c.payload).substr(0, c.minSize - 1)).has_value());
    }
    const auto version = decodeServerMessage(cases[0].payload);
    EXPECT_EQ(std::get<VersionReply>(*version).major, 2u);
    EXPECT_EQ(std::get<VersionReply>(*version).minor, 3u);
    const auto result = decodeServerMessage(cases[3].payload);
    EXPECT_EQ(std::get<OperationResult>(*result).type, MessageType::AddResult);
    EXPECT_EQ(std::get<OperationResult>(*result).result, 1u);
    EXPECT_EQ(std::get<ContactRemoved>(*decodeServerMessage(cases[6].payload)).globalId, 9);

    EXPECT_FALSE(decodeServerMessage("\x01\x02\x03").has_value());
    const auto unknown = decodeServerMessage(message(4242, 0));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(std::get<UnknownMessage>(*unknown).type, 4242u);
}

TEST(GlobalBookMessages, NoteItemTextEndsAtItsTerminatorOrTheMessage)
{
    const struct {
        std::string payload;
        std::string text;
    } cases[] = {
        {testing::noteItem(3,
                           "Uwaga\r\nko\xF1"
                           "cowa"),
         "Uwaga\r\nkońcowa"},
        {testing::noteItem(3, ""), ""},
        {message(10007, 3), ""},
        {message(10007, 3, "bez zera"), "bez zera"},
        {message(10007, 3, std::string("ab\0cd", 5)), "ab"},
    };
    for (const auto& c : cases) {
        const auto m = decodeServerMessage(c.payload);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(std::get<NoteItem>(*m).globalId, 3);
        EXPECT_EQ(std::get<NoteItem>(*m).text, c.text);
    }
}

}  // namespace
}  // namespace globalbook
