#pragma once
// What a window of the call operations says when it refuses the user's input: a message box
// with the error icon, its caption and text. The window then stays open.
#include <optional>
#include <string>
#include <string_view>

namespace telephony {

struct Refusal {
    std::string caption;
    std::string text;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

using Check = std::optional<Refusal>;

inline Check refuse(std::string_view caption, std::string_view text)
{
    return Refusal{std::string(caption), std::string(text)};
}

// A number field's text read as an integer, as the windows replace their edit text by it: its
// value when it is all digits (saturated), else 0.
int integerValue(std::string_view text);
// True when the text is all digits (an empty text too).
bool allDigits(std::string_view text);
// A number picked in the phone book names an extension when it is all digits with a value
// from 10 to 25.
bool isExtensionText(std::string_view text);

// A number picked in the phone book where an extension other than the user's own is wanted:
// refused with `invalid` outside the extensions and with `own` for the own number.
Check pickedExtension(std::string_view number, int ownNumber, std::string_view caption,
                      std::string_view invalid, std::string_view own);

}  // namespace telephony
