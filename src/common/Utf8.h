#pragma once
// Small UTF-8 helpers. Field limits of the program count characters, which equal the
// Windows-1250 bytes they take on disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace common::utf8 {

// Decodes the code point at `pos` and advances `pos`. An invalid or truncated sequence
// yields U+FFFD and advances by one byte; at or past the end, U+FFFD and no advance.
char32_t next(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t codePoint);

std::size_t charCount(std::string_view text);

// The first `maxChars` characters of `text`, never cutting a character in half.
std::string_view truncate(std::string_view text, std::size_t maxChars);

}  // namespace common::utf8
