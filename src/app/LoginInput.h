#pragma once
// Input rules of the login page and of numbers handed to the program from outside.
#include <string>
#include <string_view>

namespace app {

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEnter = 13;
inline constexpr std::size_t kMaxUser = 10;
inline constexpr std::size_t kMaxPassword = 8;
inline constexpr std::size_t kMaxPendingNumber = 512;

// True when the key may go into the user ID field: letters, digits, '_' and Backspace
// (every key while Ctrl is held).
bool EditUserKeyPress(char32_t key, bool ctrlHeld);
// The same for the password field, without '_'.
bool EditPassKeyPress(char32_t key, bool ctrlHeld);
// The user ID as the login sends it: blanks at both ends removed.
std::string trimUser(std::string_view text);

// A number from a "tel:" link or a second start: a leading "+48" removed, then everything
// but digits, then a leading "0048". Kept to 512 bytes.
std::string normaliseNumber(std::string_view text);
// What a second start hands over: its whole argument, typically "tel:" and a number. The
// "tel:" goes first, as at the program's own start, so that "tel:+48..." loses its country
// code the same way whichever copy of the program receives the link.
std::string normaliseForwarded(std::string_view text);
// "/h" in any case: a second start with it hands no number over.
bool isHideSwitch(std::string_view text);

}  // namespace app
