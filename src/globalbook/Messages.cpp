#include "globalbook/Messages.h"

#include "common/TaggedFile.h"

namespace globalbook {

namespace {

// Offsets of the contact body's fields.
constexpr std::size_t kFirstNameAt = 0;
constexpr std::size_t kLastNameAt = kFirstNameAt + kFirstNameWidth;
constexpr std::size_t kCompanyAt = kLastNameAt + kLastNameWidth;
constexpr std::size_t kEmailAt = kCompanyAt + kCompanyWidth;
constexpr std::size_t kNumbersAt = kEmailAt + kEmailWidth;
constexpr std::size_t kDescriptionsAt = kNumbersAt + kNumberSlots * kNumberWidth;
static_assert(kDescriptionsAt + kNumberSlots * kNumberWidth == kContactBodySize);

std::string header(MessageType type, std::size_t length)
{
    std::string out;
    out.reserve(length);
    common::putLe32(out, static_cast<std::uint32_t>(length));
    common::putLe32(out, static_cast<std::uint32_t>(type));
    return out;
}

// length, type and param: the messages whose param is the only field after the type.
std::string withParam(MessageType type, std::uint32_t param, std::size_t length)
{
    std::string out = header(type, length);
    common::putLe32(out, param);
    return out;
}

std::uint32_t u32At(std::string_view bytes, std::size_t offset)
{
    return common::getLe32(bytes.data() + offset);
}

std::int32_t idAt(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(u32At(bytes, offset));
}

std::string textAt(std::string_view bytes, std::size_t offset, std::size_t width)
{
    return common::getFixedText(bytes.substr(offset, width));
}

// What a server message needs beyond the header, by type; types not listed are unknown.
struct ServerLayout {
    MessageType type;
    std::size_t minSize;
};
constexpr ServerLayout kServerLayouts[] = {
    {MessageType::Hello, kHeaderSize + 4},
    {MessageType::ContactItem, kHeaderSize + kContactBodySize},
    {MessageType::ListEnd, 8},
    {MessageType::AddResult, kHeaderSize},
    {MessageType::EditResult, kHeaderSize},
    {MessageType::DeleteResult, kHeaderSize},
    {MessageType::ContactRemoved, kHeaderSize},
    {MessageType::NoteResult, kHeaderSize},
    {MessageType::NoteItem, kHeaderSize},
};

ServerMessage decodeKnown(MessageType type, std::string_view p)
{
    switch (type) {
        case MessageType::Hello:
            return VersionReply{u32At(p, 8), u32At(p, 12)};
        case MessageType::ContactItem:
            return ContactItem{idAt(p, 8), decodeContactBody(p.substr(kHeaderSize))};
        case MessageType::ListEnd:
            return ListEnd{};
        case MessageType::ContactRemoved:
            return ContactRemoved{idAt(p, 8)};
        case MessageType::NoteItem: {
            // Up to the terminator, the end of the message or the note's width, whichever is first.
            const std::string_view rest = p.substr(kHeaderSize);
            return NoteItem{idAt(p, 8), textAt(rest, 0, kNoteTextWidth)};
        }
        default:
            return OperationResult{type, u32At(p, 8)};
    }
}

}  // namespace

std::string encodeContactBody(const ContactBody& c)
{
    std::string out;
    out.reserve(kContactBodySize);
    common::putFixedText(out, c.firstName, kFirstNameWidth);
    common::putFixedText(out, c.lastName, kLastNameWidth);
    common::putFixedText(out, c.company, kCompanyWidth);
    common::putFixedText(out, c.email, kEmailWidth);
    for (const auto& n : c.numbers) {
        common::putFixedText(out, n, kNumberWidth);
    }
    for (const auto& d : c.descriptions) {
        common::putFixedText(out, d, kNumberWidth);
    }
    return out;
}

ContactBody decodeContactBody(std::string_view bytes)
{
    ContactBody c;
    if (bytes.size() < kContactBodySize) {
        return c;
    }
    c.firstName = textAt(bytes, kFirstNameAt, kFirstNameWidth);
    c.lastName = textAt(bytes, kLastNameAt, kLastNameWidth);
    c.company = textAt(bytes, kCompanyAt, kCompanyWidth);
    c.email = textAt(bytes, kEmailAt, kEmailWidth);
    for (std::size_t i = 0; i < kNumberSlots; ++i) {
        c.numbers[i] = textAt(bytes, kNumbersAt + i * kNumberWidth, kNumberWidth);
        c.descriptions[i] = textAt(bytes, kDescriptionsAt + i * kNumberWidth, kNumberWidth);
    }
    return c;
}

std::string encodeHello()
{
    std::string out = withParam(MessageType::Hello, kProtocolMajor, 16);
    common::putLe32(out, kProtocolMinor);
    return out;
}

std::string encodeListRequest()
{
    return header(MessageType::ListRequest, 8);
}

std::string encodeNotesRequest()
{
    return header(MessageType::NotesRequest, 8);
}

std::string encodeAddContact(const ContactBody& contact)
{
    // AddContact has no param: the body follows the type directly.
    std::string out = header(MessageType::AddContact, 8 + kContactBodySize);
    out += encodeContactBody(contact);
    return out;
}

std::string encodeEditContact(std::int32_t globalId, const ContactBody& contact)
{
    std::string out = withParam(MessageType::EditContact, static_cast<std::uint32_t>(globalId),
                                kHeaderSize + kContactBodySize);
    out += encodeContactBody(contact);
    return out;
}

std::string encodeDeleteContact(std::int32_t globalId)
{
    return withParam(MessageType::DeleteContact, static_cast<std::uint32_t>(globalId), kHeaderSize);
}

std::string encodeSetNote(std::int32_t globalId, std::string_view text)
{
    std::string out =
        withParam(MessageType::SetNote, static_cast<std::uint32_t>(globalId), kHeaderSize + kNoteTextWidth);
    common::putFixedText(out, text, kNoteTextWidth);
    return out;
}

std::optional<ServerMessage> decodeServerMessage(std::string_view payload)
{
    if (payload.size() < 8) {
        return std::nullopt;
    }
    const std::uint32_t type = u32At(payload, 4);
    for (const auto& layout : kServerLayouts) {
        if (static_cast<std::uint32_t>(layout.type) == type) {
            if (payload.size() < layout.minSize) {
                return std::nullopt;
            }
            return decodeKnown(layout.type, payload);
        }
    }
    return UnknownMessage{type};
}

}  // namespace globalbook
