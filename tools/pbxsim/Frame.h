#pragma once
// Event frames as the exchange sends them: kind, line number in two upper-case hex digits,
// event code, the login code concerned, a binary payload length and the payload. A frame
// never exceeds the 107 bytes the clients read, so the payload is cut at 100 bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace pbxsim {

inline constexpr std::size_t kMaxFrame = 107;
inline constexpr std::size_t kHeaderSize = 7;
inline constexpr std::size_t kMaxPayload = kMaxFrame - kHeaderSize;

// The code carried by frames that concern no login.
inline constexpr std::string_view kNoLoginCode = "00";

struct Frame {
    char kind = 'F';
    int line = 0;  // 0..255
    char event = '0';
    std::string loginCode{kNoLoginCode};
    std::string payload;  // Windows-1250 bytes, binary allowed

    std::string encode() const;
};

// "%02i" of a small number (negative and three-digit values are clamped to 0..99).
std::string dec2(int value);
// "%02X" of a byte value.
std::string hex2(int value);
// Base-36 event letter of a code 0..35.
char eventLetter(int code);

}  // namespace pbxsim
