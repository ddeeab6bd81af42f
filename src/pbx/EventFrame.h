#pragma once
// One event frame from the PBX, as received on the event port. The frame is kept as a
// zero-terminated text of at most 107 bytes: every field is read through at(), which gives 0
// past the text, so no length byte or missing field can lead a reader outside the buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pbx {

struct EventFrame {
    static constexpr std::size_t kMaxSize = 107;
    static constexpr std::size_t kPayloadStart = 7;

    std::array<char, kMaxSize + 1> bytes{};  // received bytes, zero from `size` on
    std::size_t size = 0;                    // characters before the first zero byte

    char kind = 0;                // byte 0: 'F' event, '4' numbering-table entry
    std::uint8_t line = 0;        // bytes 1..2, upper-case hex (other characters read as 0)
    char codeLetter = 0;          // byte 3 as it stands
    int code = 0;                 // byte 3 as a base-36 digit, 0..35
    std::uint8_t lengthByte = 0;  // byte 6, binary

    // Byte i of the text; 0 at and past the terminator.
    char at(std::size_t i) const { return i < size ? bytes[i] : '\0'; }
    // Payload byte i (frame byte 7 + i); 0 past the text.
    char payloadAt(std::size_t i) const { return at(kPayloadStart + i); }
    // The whole text up to its terminator.
    std::string_view text() const { return {bytes.data(), size}; }
    // The first n characters (fewer when the text is shorter).
    std::string_view head(std::size_t n) const { return {bytes.data(), n < size ? n : size}; }
    // Bytes 4..5: the login code the frame is about (shorter when the text ends early).
    std::string_view loginCode() const;
    // Frame byte 7 up to the terminator.
    std::string_view payload() const;
    // The payload cut at the length byte.
    std::string_view payloadCut() const;
    // True for the login reply: kind 'F', line FF, code 'F'.
    bool isLoginReply() const { return head(4) == "FFFF"; }
};

// Reads one received datagram; bytes past 107 are ignored. Never fails: a short or empty
// datagram gives a frame whose missing fields read as 0.
EventFrame readEventFrame(const void* data, std::size_t size);

// One upper-case hexadecimal digit; anything else reads as 0.
int hexDigit(char c);
// One base-36 digit '0'..'9', 'A'..'Z'; anything else reads as 0.
int base36Digit(char c);
// Up to `width` decimal digits from `pos` read as a number, stopping at the first
// non-digit (so "7" followed by the end reads 7, "x1" reads 0).
int decimalAt(std::string_view text, std::size_t pos, std::size_t width);

}  // namespace pbx
