#pragma once
// The Windows-1250 boundary. Texts in memory are UTF-8; files, PBX frames and global phone
// book messages hold Windows-1250. These functions are the only place the two meet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common::cp1250 {

// Windows-1250 bytes to UTF-8. Every byte maps to one character.
std::string toUtf8(std::string_view bytes);

// UTF-8 to Windows-1250. A character the code page cannot hold, and every byte of an
// invalid UTF-8 sequence, becomes '?'.
std::string fromUtf8(std::string_view utf8);

// One code point to its Windows-1250 byte; '?' when it has none.
std::uint8_t encode(char32_t codePoint);
char32_t decode(std::uint8_t byte);

std::uint8_t toUpper(std::uint8_t byte);
std::uint8_t toLower(std::uint8_t byte);

// Case mapping of a UTF-8 text through the code page (Polish letters included). A
// character outside the code page is kept as it is.
std::string upperUtf8(std::string_view utf8);
std::string lowerUtf8(std::string_view utf8);

// Case-insensitive Polish collation of two UTF-8 texts: negative, zero or positive.
// Ties on the letters are broken by accents, then by case, then by the bytes, so that
// only equal texts compare equal.
int collate(std::string_view a, std::string_view b);

// A byte string whose plain byte order is the order of `collate`, for sorting many texts
// by precomputed keys.
std::string collationKey(std::string_view utf8);

}  // namespace common::cp1250
