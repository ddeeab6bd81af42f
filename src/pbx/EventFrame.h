#pragma once
// One event frame from the PBX, as received on the event port: at most 107 bytes, kept with a
// zero after them. Fixed-position bytes are read through at(), which gives the received byte
// (binary fields such as masks and permission bits may be zero) and 0 past the received
// length; texts are read up to their first zero byte. No length byte or missing field can
// lead a reader outside the buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pbx {

struct EventFrame {
    static constexpr std::size_t kMaxSize = 107;
    static constexpr std::size_t kPayloadStart = 7;

    std::array<char, kMaxSize + 1> bytes{};  // received bytes, zero from `size` on
    std::size_t size = 0;                    // bytes received (at most 107)

    char kind = 0;                // byte 0: 'F' event, '4' numbering-table entry
    std::uint8_t line = 0;        // bytes 1..2, upper-case hex (other characters read as 0)
    char codeLetter = 0;          // byte 3 as it stands
    int code = 0;                 // byte 3 as a base-36 digit, 0..35
    std::uint8_t lengthByte = 0;  // byte 6, binary

    // Byte i as received; 0 past the received length.
    char at(std::size_t i) const { return i < size ? bytes[i] : '\0'; }
    // Payload byte i (frame byte 7 + i); 0 past the received length.
    char payloadAt(std::size_t i) const { return at(kPayloadStart + i); }
    // The frame as a text: up to its first zero byte.
    std::string_view text() const { return textFrom(0); }
    // The text that starts at byte `pos`, up to the next zero byte or the end of the frame.
    std::string_view textFrom(std::size_t pos) const;
    // The first n characters of the text (fewer when the text is shorter).
    std::string_view head(std::size_t n) const { return text().substr(0, n); }
    // Bytes 4..5: the login code the frame is about (shorter when the text ends early).
    std::string_view loginCode() const;
    // The text from frame byte 7 up to its first zero byte.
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
