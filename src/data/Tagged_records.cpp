#include "data/Tagged_records.h"

#include <cstring>

#include "common/Cp1250.h"
#include "common/Utf8.h"

namespace data {

bool RecordReader::readU32(std::uint32_t& v)
{
    if (data_.size() - pos_ < 4) {
        pos_ = data_.size();
        return false;
    }
    v = common::getLe32(data_.data() + pos_);
    pos_ += 4;
    return true;
}

RecordReader::Item RecordReader::next()
{
    value_ = {};
    length_ = 0;
    if (!readU32(tag_)) {
        return Item::End;
    }
    if (tag_ == 0) {
        return Item::RecordStart;
    }
    if (!readU32(length_)) {
        return Item::End;
    }
    const std::size_t available = data_.size() - pos_;
    const std::size_t take = length_ < available ? length_ : available;
    value_ = data_.substr(pos_, take);
    pos_ += take;
    return Item::Field;
}

std::uint32_t RecordReader::valueU32() const
{
    unsigned char b[4] = {0, 0, 0, 0};
    std::memcpy(b, value_.data(), value_.size() < 4 ? value_.size() : 4);
    return common::getLe32(b);
}

void RecordReader::unreadValue()
{
    pos_ -= value_.size();
    value_ = {};
}

bool isAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (common::utf8::next(text, pos) == U'\uFFFD' && text.substr(start, 3) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

std::string toUtf8(std::string_view cp1250)
{
    // Numbers and e-mail addresses, most of a file, are plain ASCII.
    return isAscii(cp1250) ? std::string(cp1250) : common::cp1250::toUtf8(cp1250);
}

std::string toCp1250(std::string_view utf8)
{
    return isAscii(utf8) ? std::string(utf8) : common::cp1250::fromUtf8(utf8);
}

std::string textFromField(std::string_view value, std::size_t maxChars)
{
    value = value.substr(0, value.find('\0'));
    return toUtf8(value.substr(0, maxChars));
}

std::string fitText(std::string_view utf8, std::size_t maxChars)
{
    if (utf8.size() <= maxChars && isAscii(utf8) && utf8.find('\0') == std::string_view::npos) {
        return std::string(utf8);
    }
    return textFromField(common::cp1250::fromUtf8(utf8), maxChars);
}

void putTextField(common::TaggedWriter& out, std::uint32_t tag, std::string_view utf8)
{
    if (utf8.empty()) {
        return;
    }
    if (isAscii(utf8)) {
        out.field(tag, utf8);
    } else {
        out.field(tag, common::cp1250::fromUtf8(utf8));
    }
}

}  // namespace data
