/*
 * Reads and writes the server side of the phone book protocol, where every number is a
 * little-endian 32-bit word. FrameReader cuts a client's byte stream into payloads by their
 * leading total. parseRequest reads the type word at offset 4 and the fields that type carries.
 * The builders make reply payloads that start with a length word and a type word, ready for
 * frame(). identityOf makes the key that tells two contacts apart.
 */
#include "bookserver/Wire.h"

namespace bookserver::wire {

namespace {

// The length word is the caller's count of the whole payload, these 12 bytes included.
std::string head(Type type, std::size_t length, std::uint32_t param)
{
    std::string out;
    putLe32(out, static_cast<std::uint32_t>(length));
    putLe32(out, type);
    putLe32(out, param);
    return out;
}

std::string_view upToNul(std::string_view s)
{
    return s.substr(0, s.find('\0'));
}

}  // namespace

std::uint32_t le32(const char* p)
{
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void putLe32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

std::string frame(std::string_view payload)
{
    std::string out;
    out.reserve(payload.size() + 4);
    // The total counts its own 4 bytes, so a 16-byte payload goes out as 20.
    putLe32(out, static_cast<std::uint32_t>(payload.size() + 4));
    out += payload;
    return out;
}

FrameReader::Status FrameReader::next(std::string& payload)
{
    if (buf_.size() - pos_ < 4) {
        return Status::NeedMore;
    }
    const std::uint32_t total = le32(buf_.data() + pos_);
    // Below 5 there would be no payload byte at all.
    if (total < 5 || total > kLargestPayload + 4) {
        return Status::Broken;
    }
    if (buf_.size() - pos_ < total) {
        // Drop what was consumed before waiting for more, so the buffer stays small.
        buf_.erase(0, pos_);
        pos_ = 0;
        return Status::NeedMore;
    }
    // With a 20-byte frame and 2 bytes of the next one buffered, this returns a 16-byte payload.
    // The next call sees 2 < 4 and asks for more.
    payload.assign(buf_, pos_ + 4, total - 4);
    pos_ += total;
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    }
    return Status::Frame;
}

std::optional<Request> parseRequest(std::string_view p)
{
    if (p.size() < 8) {
        return std::nullopt;
    }
    Request r;
    r.type = le32(p.data() + 4);
    switch (r.type) {
        case kAddContact:
            r.complete = p.size() >= 8 + kBodySize;
            if (r.complete) {
                r.body = p.substr(8, kBodySize);
            }
            break;
        case kEditContact:
            r.complete = p.size() >= 12 + kBodySize;
            if (r.complete) {
                r.param = le32(p.data() + 8);
                r.body = p.substr(12, kBodySize);
            }
            break;
        case kSetNote:
            r.complete = p.size() >= 12;
            if (r.complete) {
                r.param = le32(p.data() + 8);
                // At most 699 characters: the field keeps room for its terminator.
                r.body = upToNul(p.substr(12, kNoteWidth - 1));
            }
            break;
        case kDeleteContact:
        case kHello:
            r.complete = p.size() >= 12;
            if (r.complete) {
                r.param = le32(p.data() + 8);
            }
            break;
        // Unknown types pass as complete with no param or body, and the caller decides what to do
        // with them.
        default:
            r.complete = true;
            break;
    }
    return r;
}

std::string versionReply(std::uint32_t major, std::uint32_t minor)
{
    std::string out = head(kHello, 16, major);
    putLe32(out, minor);
    return out;
}

std::string contactItem(std::int32_t id, std::string_view body)
{
    std::string out = head(kContactItem, 12 + kBodySize, static_cast<std::uint32_t>(id));
    out += body.substr(0, kBodySize);
    // Bodies are cut or NUL-padded to kBodySize, so every item is exactly 12 + kBodySize bytes.
    out.resize(12 + kBodySize, '\0');
    return out;
}

std::string listEnd()
{
    std::string out;
    putLe32(out, 8);
    putLe32(out, kListEnd);
    return out;
}

std::string result(Type type, std::uint32_t code)
{
    return head(type, 12, code);
}

std::string contactRemoved(std::int32_t id)
{
    return head(kContactRemoved, 12, static_cast<std::uint32_t>(id));
}

std::string noteItem(std::int32_t id, std::string_view text)
{
    const std::string_view t = upToNul(text.substr(0, kNoteWidth - 1));
    // "abc" gives a length of 12 + 3 + 1 = 16, the 1 being the NUL added below.
    std::string out = head(kNoteItem, 12 + t.size() + 1, static_cast<std::uint32_t>(id));
    out += t;
    out.push_back('\0');
    return out;
}

std::string identityOf(std::string_view body)
{
    std::string key;
    if (body.size() < kBodySize) {
        return key;
    }
    // The fields sit at bytes 0–20, 21–51 and 52–112. The NUL between them keeps "ab","c" apart
    // from "a","bc".
    key += upToNul(body.substr(0, 21));
    key.push_back('\0');
    key += upToNul(body.substr(21, 31));
    key.push_back('\0');
    key += upToNul(body.substr(52, 61));
    return key;
}

}  // namespace bookserver::wire
