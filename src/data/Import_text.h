#pragma once
// The text encodings contact files come in, for the CSV and vCard imports. Spreadsheets and
// address books write UTF-8 (often behind a byte-order mark), UTF-16 with a mark, or 8-bit
// text (Windows-1250 on Polish Windows); vCard 2.1 declares a charset per value, often behind
// quoted-printable.
#include <string>
#include <string_view>

namespace data {

struct ImportText {
    enum class Encoding {
        Utf8,         // `text` is UTF-8 (a byte-order mark dropped, UTF-16 decoded)
        EightBit,     // `text` is the file's bytes, not UTF-8: Windows-1250 unless declared
        Unsupported,  // UTF-32: refused, `text` empty
    };
    Encoding encoding = Encoding::Utf8;
    bool fromUtf16 = false;  // the file was UTF-16 (with or without a mark)
    std::string text;
};

// Takes a file's bytes and tells or decodes their encoding: a UTF-32 mark is refused; a
// UTF-16 mark, or text whose every other byte is zero, is decoded to UTF-8 (an unpaired
// surrogate becomes U+FFFD); a UTF-8 mark is dropped; then text that is entirely valid UTF-8
// is UTF-8 and anything else 8-bit.
ImportText decodeImportText(std::string bytes);
// UTF-16 bytes to UTF-8, whatever they look like: a mark tells the byte order and is dropped;
// without one, the order the text looks like (little-endian when it cannot be told).
std::string decodeUtf16(std::string_view bytes);

// A value's bytes as UTF-8 by a declared charset (UTF-8, Windows-1250, ISO-8859-2,
// ISO-8859-1, US-ASCII, case-insensitive). With no charset or one not known, UTF-8 when the
// bytes are valid UTF-8, else Windows-1250.
std::string decodeCharset(std::string_view bytes, std::string_view charset);

// Quoted-printable: "=XX" becomes the byte XX; anything else, a broken "=" included, stays.
// Soft line breaks are joined by the caller before.
std::string decodeQuotedPrintable(std::string_view text);

}  // namespace data
