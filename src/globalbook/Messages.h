#pragma once
// The messages exchanged with the global phone book server, as value structs with pure
// encode/decode functions: bytes in, messages out. Every message is one payload: u32 length,
// u32 type, u32 param, then a body by type, all integers little-endian. Texts travel as
// fixed-width zero-terminated Windows-1250 fields; in memory they are UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace globalbook {

// Append only: these numbers are the wire protocol.
enum class MessageType : std::uint32_t {
    ListRequest = 1,
    AddContact = 2,
    EditContact = 9003,
    DeleteContact = 9004,
    SetNote = 9005,
    NotesRequest = 9006,
    Hello = 9999,  // VersionReply from the server uses the same number
    ContactItem = 10000,
    ListEnd = 10001,
    AddResult = 10002,
    EditResult = 10003,
    DeleteResult = 10004,
    ContactRemoved = 10005,
    NoteResult = 10006,
    NoteItem = 10007,
};

inline constexpr std::uint32_t kProtocolMajor = 1;
inline constexpr std::uint32_t kProtocolMinor = 0;

inline constexpr std::size_t kNumberSlots = 15;
inline constexpr std::size_t kFirstNameWidth = 21;
inline constexpr std::size_t kLastNameWidth = 31;
inline constexpr std::size_t kCompanyWidth = 61;
inline constexpr std::size_t kEmailWidth = 61;
inline constexpr std::size_t kNumberWidth = 32;
inline constexpr std::size_t kContactBodySize = 1134;
inline constexpr std::size_t kNoteTextWidth = 700;
inline constexpr std::size_t kHeaderSize = 12;  // length, type, param
// The longest message either side sends: a contact with its id (EditContact, ContactItem).
inline constexpr std::size_t kMaxMessageSize = kHeaderSize + kContactBodySize;

// The texts of one contact as the server knows them (UTF-8).
struct ContactBody {
    std::string firstName;
    std::string lastName;
    std::string company;
    std::string email;
    std::array<std::string, kNumberSlots> numbers;
    std::array<std::string, kNumberSlots> descriptions;
    friend bool operator==(const ContactBody&, const ContactBody&) = default;
};

// The 1134 body bytes; a text longer than its field is cut to width - 1 characters.
std::string encodeContactBody(const ContactBody& contact);
// Reads a body from the first kContactBodySize bytes of `bytes` (the caller checks the size).
// A text without terminator inside its field is cut at the field's end.
ContactBody decodeContactBody(std::string_view bytes);

// Messages from the client, each a complete payload (the link adds the frame's total).
std::string encodeHello();
std::string encodeListRequest();
std::string encodeNotesRequest();
std::string encodeAddContact(const ContactBody& contact);
std::string encodeEditContact(std::int32_t globalId, const ContactBody& contact);
std::string encodeDeleteContact(std::int32_t globalId);
// At most 699 characters of `text` are sent; the empty text deletes the note.
std::string encodeSetNote(std::int32_t globalId, std::string_view text);

// Messages from the server.
struct VersionReply {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};
struct ContactItem {
    std::int32_t globalId = 0;
    ContactBody contact;
};
struct ListEnd {};
// AddResult, EditResult, DeleteResult and NoteResult: which one is `type`.
struct OperationResult {
    MessageType type = MessageType::AddResult;
    std::uint32_t result = 0;
};
struct ContactRemoved {
    std::int32_t globalId = 0;
};
struct NoteItem {
    std::int32_t globalId = 0;
    std::string text;  // empty: the note was deleted
};
// A type this client does not know; it still counts as a message for the version check.
struct UnknownMessage {
    std::uint32_t type = 0;
};

using ServerMessage = std::variant<VersionReply, ContactItem, ListEnd, OperationResult, ContactRemoved,
                                   NoteItem, UnknownMessage>;

// Decodes one payload. The frame's size is authoritative: the `length` field is not trusted
// for reading. Nothing when the payload is shorter than its type needs (such a message is
// ignored whole).
std::optional<ServerMessage> decodeServerMessage(std::string_view payload);

}  // namespace globalbook
