#include "common/Cp1250.h"

#include <array>

#include "common/Cp1250Tables.h"
#include "common/Utf8.h"

namespace common::cp1250 {

namespace tables = cp1250_tables;

namespace {

// Reverse map for the code points above U+007F, built once: sorted pairs searched by
// binary search would also do, but a flat table over the few blocks the page uses is
// simpler and faster.
struct Reverse {
    std::array<std::uint8_t, 0x2200> map{};  // every mapped code point is below U+2200
    Reverse()
    {
        for (int b = 0x80; b < 256; ++b) {
            map[tables::kToUnicode[b]] = static_cast<std::uint8_t>(b);
        }
    }
};

const Reverse& reverse()
{
    static const Reverse r;
    return r;
}

template <typename Map>
std::string mapCase(std::string_view utf8, Map byteMap)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t cp = utf8::next(utf8, pos);
        const std::uint8_t b = encode(cp);
        if (b == '?' && cp != U'?') {
            out.append(utf8.substr(start, pos - start));  // outside the code page: keep
        } else {
            utf8::append(out, decode(byteMap(b)));
        }
    }
    return out;
}

}  // namespace

char32_t decode(std::uint8_t byte)
{
    return tables::kToUnicode[byte];
}

std::uint8_t encode(char32_t cp)
{
    if (cp < 0x80) {
        return static_cast<std::uint8_t>(cp);
    }
    if (cp < reverse().map.size()) {
        const std::uint8_t b = reverse().map[cp];
        if (b != 0) {
            return b;
        }
    }
    return '?';
}

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        utf8::append(out, decode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string fromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        out += static_cast<char>(encode(utf8::next(utf8, pos)));
    }
    return out;
}

std::uint8_t toUpper(std::uint8_t byte)
{
    return tables::kUpper[byte];
}
std::uint8_t toLower(std::uint8_t byte)
{
    return tables::kLower[byte];
}

std::string upperUtf8(std::string_view utf8)
{
    return mapCase(utf8, toUpper);
}
std::string lowerUtf8(std::string_view utf8)
{
    return mapCase(utf8, toLower);
}

std::string collationKey(std::string_view text)
{
    // Three levels separated by a zero byte: letters, accents, then the bytes themselves
    // (which tells capitals from small letters and keeps the order total).
    const std::string bytes = fromUtf8(text);
    std::string key;
    key.reserve(bytes.size() * 3 + 2);
    for (const char c : bytes) {
        key += static_cast<char>(tables::kPrimary[static_cast<std::uint8_t>(c)]);
    }
    key += '\0';
    for (const char c : bytes) {
        // Through the small letter, so that case is left to the last level.
        key += static_cast<char>(tables::kSecondary[toLower(static_cast<std::uint8_t>(c))] + 1);
    }
    key += '\0';
    key += bytes;
    return key;
}

int collate(std::string_view a, std::string_view b)
{
    return collationKey(a).compare(collationKey(b));
}

}  // namespace common::cp1250
