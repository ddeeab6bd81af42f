#include "app/LoginInput.h"

namespace app {

namespace {

bool startsWithTel(std::string_view text)
{
    constexpr std::string_view kTel = "tel:";
    if (text.size() < kTel.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kTel.size(); ++i) {
        if ((text[i] | 0x20) != kTel[i]) {
            return false;
        }
    }
    return true;
}

bool isAsciiAlnum(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool isHideSwitch(std::string_view text)
{
    return text.size() == 2 && text[0] == '/' && (text[1] | 0x20) == 'h';
}

bool EditUserKeyPress(char32_t key, bool ctrlHeld)
{
    return ctrlHeld || isAsciiAlnum(key) || key == kBackspace || key == '_';
}

bool EditPassKeyPress(char32_t key, bool ctrlHeld)
{
    return ctrlHeld || isAsciiAlnum(key) || key == kBackspace;
}

std::string trimUser(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string normaliseNumber(std::string_view text)
{
    text = text.substr(0, kMaxPendingNumber);
    if (text.starts_with("+48")) {
        text.remove_prefix(3);
    }
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    if (digits.starts_with("0048")) {
        digits.erase(0, 4);
    }
    return digits;
}

std::string normaliseForwarded(std::string_view text)
{
    text = text.substr(0, kMaxPendingNumber);
    if (startsWithTel(text)) {
        text.remove_prefix(4);
    }
    return normaliseNumber(text);
}

}  // namespace app
