#pragma once
// The numbers the user types on the face or the keyboard, or pastes: the number to dial (31
// characters) and the target of a call redirect (2 characters, an extension), with the
// display modes that go with typing them.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/DisplayModes.h"

namespace app {

// The number in a pasted text: its digits, "00" for a "+" before the first digit, at most
// `limit` characters; everything else is left out.
std::string numberFromText(std::string_view text, std::size_t limit);

class NumberTyping {
public:
    // What a paste takes from the clipboard's text before the country code goes.
    static constexpr std::size_t kMaxPasted = 254;
    static constexpr std::string_view kHomeCountry = "0048";

    explicit NumberTyping(DisplayModes& modes) : modes_(modes) {}

    // One character on the number to dial; typing that starts elsewhere remembers where it
    // started (returnMode) and shows the number.
    void addTyped(char c);
    // One digit on the redirect target; entering it starts in mode 20.
    void addRedirect(char c);
    // The last typed character goes; with nothing left the display goes back to where the
    // typing started (idle when nothing is remembered).
    void eraseTyped();
    // The last redirect digit goes; false when there was none.
    bool eraseRedirect();
    // The number in `text` replaces the typed number (modes 0 and 2) or the redirect target
    // (mode 20). False when the text holds no number or the mode takes none.
    bool paste(std::string_view text);

private:
    DisplayModes& modes_;
};

}  // namespace app
