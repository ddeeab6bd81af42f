#pragma once
// The tagged format shared by the configuration, phone book, call-history and notes files:
// a stream of fields, each a u32 tag, a u32 length and `length` value bytes, little-endian.
// In files that hold records, a bare tag 0 (no length follows) starts a new record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class TaggedWriter {
public:
    void field(std::uint32_t tag, std::string_view value);
    void field(std::uint32_t tag, const void* data, std::size_t size);
    void u8(std::uint32_t tag, std::uint8_t value);
    void u16(std::uint32_t tag, std::uint16_t value);
    void u32(std::uint32_t tag, std::uint32_t value);
    // A UTF-8 text stored as a fixed-width Windows-1250 field (see putFixedText).
    void fixedText(std::uint32_t tag, std::string_view utf8, std::size_t width);
    // A bare tag 0: the start of a record.
    void recordStart();

    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }
    void reserve(std::size_t n) { out_.reserve(n); }

private:
    void putU32(std::uint32_t v);
    std::string out_;
};

class TaggedReader {
public:
    enum class Item {
        Field,        // tag() and value() describe the field just read
        RecordStart,  // a bare tag 0 (only when records are enabled)
        End,          // the input ended cleanly between fields
        Truncated     // a tag, a length or a value was cut short
    };

    // With `records` set, tag 0 is a bare record start; otherwise it is an ordinary field.
    explicit TaggedReader(std::string_view data, bool records = false) : data_(data), records_(records) {}

    Item next();
    std::uint32_t tag() const { return tag_; }
    std::string_view value() const { return value_; }
    std::size_t offset() const { return pos_; }

    // The value as a number; zero-extended when shorter, only the low bytes when longer.
    std::uint32_t valueU32() const;

private:
    bool readU32(std::uint32_t& v);
    std::string_view data_;
    bool records_;
    std::size_t pos_ = 0;
    std::uint32_t tag_ = 0;
    std::string_view value_;
};

// Puts a UTF-8 text into a fixed-width zero-terminated Windows-1250 field of `width` bytes:
// at most width - 1 characters, the rest zero.
void putFixedText(std::string& out, std::string_view utf8, std::size_t width);

// The UTF-8 text of a zero-terminated Windows-1250 field (up to the first zero byte, or the
// whole field when it has none).
std::string getFixedText(std::string_view field);

// Little-endian helpers for binary layouts.
void putLe16(std::string& out, std::uint16_t v);
void putLe32(std::string& out, std::uint32_t v);
std::uint16_t getLe16(const void* p);
std::uint32_t getLe32(const void* p);

}  // namespace common
