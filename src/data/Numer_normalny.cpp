#include "data/Numer_normalny.h"

namespace data {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool validCountryCode(std::string_view code)
{
    if (code.empty() || code.size() > 3 || code.front() == '0') {
        return false;
    }
    for (const char c : code) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string normalNumber(std::string_view number, std::string_view countryCode)
{
    std::size_t first = 0;
    while (first < number.size() && (number[first] == ' ' || number[first] == '\t')) {
        ++first;
    }
    bool international = first < number.size() && number[first] == '+';
    std::string digits;
    digits.reserve(number.size());
    for (const char c : number.substr(first)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    if (!international && digits.starts_with("00")) {
        international = true;
        digits.erase(0, 2);
    }
    if (international && !countryCode.empty() && digits.starts_with(countryCode)) {
        digits.erase(0, countryCode.size());
        international = false;
    }
    // "+48 (0) 22 ..." writes the trunk prefix after the country code: the same number.
    if (!international && digits.starts_with('0')) {
        digits.erase(0, 1);
    }
    if (digits.size() < kMinNormalDigits) {
        return {};
    }
    return international ? "+" + digits : digits;
}

}  // namespace data
