#pragma once
// The server's own reading and writing of the global phone book protocol. It shares no code
// with the client's codec on purpose: a misreading on either side then shows up in the tests
// that put the two together. Texts stay as the Windows-1250 bytes they arrived in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bookserver::wire {

enum Type : std::uint32_t {
    kListRequest = 1,
    kAddContact = 2,
    kEditContact = 9003,
    kDeleteContact = 9004,
    kSetNote = 9005,
    kNotesRequest = 9006,
    kHello = 9999,
    kContactItem = 10000,
    kListEnd = 10001,
    kAddResult = 10002,
    kEditResult = 10003,
    kDeleteResult = 10004,
    kContactRemoved = 10005,
    kNoteResult = 10006,
    kNoteItem = 10007,
};

inline constexpr std::size_t kBodySize = 1134;
inline constexpr std::size_t kNoteWidth = 700;
inline constexpr std::size_t kLargestPayload = 12 + kBodySize;

std::uint32_t le32(const char* p);
void putLe32(std::string& out, std::uint32_t v);

// Wraps a payload in its frame: u32 total (payload + 4), then the payload.
std::string frame(std::string_view payload);

// Frames taken off one client's byte stream.
class FrameReader {
public:
    void feed(std::string_view bytes) { buf_ += bytes; }
    enum class Status { Frame, NeedMore, Broken };
    // The next payload, or why there is none. Broken: a total below 5 or above the largest
    // message; the stream cannot be followed any further.
    Status next(std::string& payload);

private:
    std::string buf_;
    std::size_t pos_ = 0;
};

// A client request; `body` is what follows the fields its type has (empty when the payload
// is too short for its type, then `complete` is false).
struct Request {
    std::uint32_t type = 0;
    std::uint32_t param = 0;  // id for edit, delete and note; unused otherwise
    std::string body;         // contact body (1134 bytes) or the note text (up to its NUL)
    bool complete = false;
};
std::optional<Request> parseRequest(std::string_view payload);

// Server messages, each a payload.
std::string versionReply(std::uint32_t major, std::uint32_t minor);
std::string contactItem(std::int32_t id, std::string_view body);
std::string listEnd();
std::string result(Type type, std::uint32_t code);
std::string contactRemoved(std::int32_t id);
std::string noteItem(std::int32_t id, std::string_view text);

// The key fields of a body that make two contacts the same: first name, last name, company,
// each up to its terminator.
std::string identityOf(std::string_view body);

}  // namespace bookserver::wire
