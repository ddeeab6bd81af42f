#include "data/Import_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/Cp1250.h"
#include "common/Utf8.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf32LeMark = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeMark = std::string_view("\0\0\xFE\xFF", 4);

// ISO-8859-2 from 0xA0 to 0xBF; below it is Latin-1, above it the same as Windows-1250.
constexpr std::array<char16_t, 32> kLatin2A0 = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E,
    0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E,
    0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C};

std::uint8_t byteAt(std::string_view s, std::size_t i)
{
    return static_cast<std::uint8_t>(s[i]);
}

// UTF-16 of the byte order given, to UTF-8.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2 + 16);
    const auto unit = [&](std::size_t i) {
        const unsigned a = byteAt(bytes, i);
        const unsigned b = byteAt(bytes, i + 1);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        common::utf8::append(out, cp);
    }
    return out;
}

// UTF-16 without a mark: in the first characters, the high byte is zero in at least every
// other pair (the text is mostly ASCII) and the low byte hardly ever (only in a few letters
// beyond Latin and in surrogates). Eight-bit text has no zero bytes at all.
bool looksLikeUtf16(std::string_view bytes, bool bigEndian)
{
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 1024) / 2;
    std::size_t zeroHigh = 0;
    std::size_t zeroLow = 0;
    for (std::size_t p = 0; p < pairs; ++p) {
        const std::uint8_t first = byteAt(bytes, 2 * p);
        const std::uint8_t second = byteAt(bytes, 2 * p + 1);
        zeroHigh += (bigEndian ? first : second) == 0 ? 1 : 0;
        zeroLow += (bigEndian ? second : first) == 0 ? 1 : 0;
    }
    return pairs >= 2 && zeroHigh * 2 >= pairs && zeroLow * 8 <= pairs;
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

template <typename Map>
std::string eightBitToUtf8(std::string_view bytes, const Map& map)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        common::utf8::append(out, map(static_cast<std::uint8_t>(c)));
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

ImportText decodeImportText(std::string bytes)
{
    ImportText out;
    const std::string_view b = bytes;
    if (b.starts_with(kUtf32LeMark) || b.starts_with(kUtf32BeMark)) {
        out.encoding = ImportText::Encoding::Unsupported;
        return out;
    }
    if (b.starts_with(kUtf16LeMark) || b.starts_with(kUtf16BeMark) || looksLikeUtf16(b, false) ||
        looksLikeUtf16(b, true)) {
        out.text = decodeUtf16(b);
        out.fromUtf16 = true;
        return out;
    }
    if (b.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
    }
    out.encoding = isValidUtf8(bytes) ? ImportText::Encoding::Utf8 : ImportText::Encoding::EightBit;
    out.text = std::move(bytes);
    return out;
}

std::string decodeUtf16(std::string_view b)
{
    if (b.starts_with(kUtf16LeMark) || b.starts_with(kUtf16BeMark)) {
        return fromUtf16(b.substr(2), b.starts_with(kUtf16BeMark));
    }
    return fromUtf16(b, !looksLikeUtf16(b, false) && looksLikeUtf16(b, true));
}

std::string decodeCharset(std::string_view bytes, std::string_view charset)
{
    const std::string name = lowerAscii(charset);
    if (name == "utf-8" || name == "utf8") {
        // Declared UTF-8 that is not is most likely the Windows code page after all.
        return isValidUtf8(bytes) ? std::string(bytes) : common::cp1250::toUtf8(bytes);
    }
    if (name == "windows-1250" || name == "cp1250" || name == "x-cp1250" || name == "us-ascii" ||
        name == "ascii") {
        return common::cp1250::toUtf8(bytes);
    }
    if (name == "iso-8859-2" || name == "iso8859-2" || name == "iso_8859-2" || name == "latin2" ||
        name == "l2") {
        return eightBitToUtf8(bytes, [](std::uint8_t c) -> char32_t {
            if (c < 0xA0) {
                return c;
            }
            return c < 0xC0 ? kLatin2A0[c - 0xA0] : common::cp1250::decode(c);
        });
    }
    if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" ||
        name == "l1") {
        return eightBitToUtf8(bytes, [](std::uint8_t c) -> char32_t { return c; });
    }
    return isValidUtf8(bytes) ? std::string(bytes) : common::cp1250::toUtf8(bytes);
}

std::string decodeQuotedPrintable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '=' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace data
