/*
 * Builds the text of outgoing event frames. Two-character fields are written in decimal or
 * upper-case hex, and event codes are written as single letters. encode writes the header in a
 * fixed order, pads a short login code with '0', then writes a raw length byte and the payload cut
 * to kMaxPayload.
 */
#include "Frame.h"

namespace pbxsim {

std::string dec2(int value)
{
    if (value < 0 || value > 99) {
        value = value < 0 ? 0 : 99;
    }
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string hex2(int value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int v = value & 0xFF;
    return {kDigits[v >> 4], kDigits[v & 0x0F]};
}

char eventLetter(int code)
{
    if (code < 10) {
        return static_cast<char>('0' + code);
    }
    return static_cast<char>('A' + code - 10);
}

std::string Frame::encode() const
{
    std::string out;
    out.reserve(kMaxFrame);
    out += kind;
    out += hex2(line);
    out += event;
    for (std::size_t i = 0; i < 2; ++i) {
        out += i < loginCode.size() ? loginCode[i] : '0';
    }
    const std::size_t n = payload.size() < kMaxPayload ? payload.size() : kMaxPayload;
    // The length is one raw byte; n is at most 100, so it fits.
    out += static_cast<char>(n);
    out.append(payload, 0, n);
    return out;
}

}  // namespace pbxsim
