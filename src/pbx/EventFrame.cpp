#include "pbx/EventFrame.h"

#include <algorithm>
#include <cstring>

namespace pbx {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

int base36Digit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 0;
}

int decimalAt(std::string_view text, std::size_t pos, std::size_t width)
{
    int value = 0;
    for (std::size_t i = pos; i < text.size() && i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            break;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string_view EventFrame::textFrom(std::size_t pos) const
{
    if (pos >= size) {
        return {};
    }
    const char* start = bytes.data() + pos;
    return {start, static_cast<std::size_t>(std::find(start, bytes.data() + size, '\0') - start)};
}

std::string_view EventFrame::loginCode() const
{
    return head(6).substr(std::min<std::size_t>(head(6).size(), 4));
}

std::string_view EventFrame::payload() const
{
    return textFrom(kPayloadStart);
}

std::string_view EventFrame::payloadCut() const
{
    const std::string_view p = payload();
    return p.substr(0, std::min<std::size_t>(p.size(), lengthByte));
}

EventFrame readEventFrame(const void* data, std::size_t size)
{
    EventFrame f;
    const std::size_t n = std::min(size, EventFrame::kMaxSize);
    if (data != nullptr && n > 0) {
        std::memcpy(f.bytes.data(), data, n);
    }
    // Whatever the length byte claims, nothing past the received bytes is ever read.
    f.size = n;
    f.kind = f.at(0);
    f.line = static_cast<std::uint8_t>(hexDigit(f.at(1)) * 16 + hexDigit(f.at(2)));
    f.codeLetter = f.at(3);
    f.code = base36Digit(f.codeLetter);
    f.lengthByte = static_cast<std::uint8_t>(f.at(6));
    return f;
}

}  // namespace pbx
