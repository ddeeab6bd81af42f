#pragma once
// Numbers as people write them ("+48 601 234 567", "(22) 123-45-67", "0048601234567") and as
// the exchange reports them ("601234567", "0601234567" with the access digit) name the same
// telephone. Contacts keep their numbers exactly as written; caller identification compares
// the normal forms made here.
#include <string>
#include <string_view>

namespace data {

// The home country code: the numbers of this country are dialled without it.
inline constexpr std::string_view kDefaultCountryCode = "48";

// A country code is one to three digits, not starting with 0.
bool validCountryCode(std::string_view code);

// The normal form of `number`, or "" when it has fewer than kMinNormalDigits digits (short
// numbers, extensions among them, are only ever compared as written).
//  - Only digits count; blanks, dashes, dots, brackets and letters are dropped.
//  - "+" (the first character that is not a blank) or "00" in front is the international
//    prefix. Followed by the home country code, the rest is the national number; any other
//    country keeps "+" and all its digits.
//  - A national number loses one leading "0" (the access digit, or the old trunk prefix,
//    also where it follows the country code as in "+48 (0) 22 ...").
// So "+48 601 234 567", "0048601234567", "0601234567" and "601-234-567" all give "601234567",
// and "+49 30 1234567" and "0049301234567" both give "+49301234567".
std::string normalNumber(std::string_view number, std::string_view countryCode);

inline constexpr std::size_t kMinNormalDigits = 3;

}  // namespace data
