#include "common/TaggedFile.h"

#include <cstring>

#include "common/Cp1250.h"
#include "common/Utf8.h"

namespace common {

void putLe16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void putLe32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

std::uint16_t getLe16(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t getLe32(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void putFixedText(std::string& out, std::string_view utf8, std::size_t width)
{
    if (width == 0) {
        return;
    }
    std::string bytes = cp1250::fromUtf8(utf8::truncate(utf8, width - 1));
    // A NUL inside the text would end it early on reading; cut there now.
    bytes.resize(std::strlen(bytes.c_str()));
    out += bytes;
    out.append(width - bytes.size(), '\0');
}

std::string getFixedText(std::string_view field)
{
    const std::size_t end = field.find('\0');
    return cp1250::toUtf8(field.substr(0, end));
}

void TaggedWriter::putU32(std::uint32_t v)
{
    putLe32(out_, v);
}

void TaggedWriter::field(std::uint32_t tag, std::string_view value)
{
    putU32(tag);
    putU32(static_cast<std::uint32_t>(value.size()));
    out_ += value;
}

void TaggedWriter::field(std::uint32_t tag, const void* data, std::size_t size)
{
    field(tag, std::string_view(static_cast<const char*>(data), size));
}

void TaggedWriter::u8(std::uint32_t tag, std::uint8_t value)
{
    const char c = static_cast<char>(value);
    field(tag, std::string_view(&c, 1));
}

void TaggedWriter::u16(std::uint32_t tag, std::uint16_t value)
{
    std::string v;
    putLe16(v, value);
    field(tag, v);
}

void TaggedWriter::u32(std::uint32_t tag, std::uint32_t value)
{
    std::string v;
    putLe32(v, value);
    field(tag, v);
}

void TaggedWriter::fixedText(std::uint32_t tag, std::string_view utf8, std::size_t width)
{
    std::string v;
    putFixedText(v, utf8, width);
    field(tag, v);
}

void TaggedWriter::recordStart()
{
    putU32(0);
}

bool TaggedReader::readU32(std::uint32_t& v)
{
    if (data_.size() - pos_ < 4) {
        return false;
    }
    v = getLe32(data_.data() + pos_);
    pos_ += 4;
    return true;
}

TaggedReader::Item TaggedReader::next()
{
    value_ = {};
    if (pos_ == data_.size()) {
        return Item::End;
    }
    if (!readU32(tag_)) {
        pos_ = data_.size();
        return Item::Truncated;
    }
    if (records_ && tag_ == 0) {
        return Item::RecordStart;
    }
    std::uint32_t len = 0;
    if (!readU32(len) || data_.size() - pos_ < len) {
        pos_ = data_.size();
        return Item::Truncated;
    }
    value_ = data_.substr(pos_, len);
    pos_ += len;
    return Item::Field;
}

std::uint32_t TaggedReader::valueU32() const
{
    unsigned char b[4] = {0, 0, 0, 0};
    if (!value_.empty()) {  // no value at all after End or RecordStart
        std::memcpy(b, value_.data(), value_.size() < 4 ? value_.size() : 4);
    }
    return getLe32(b);
}

}  // namespace common
