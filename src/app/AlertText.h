#pragma once
// The texts of the incoming-call alert: each text loses the styled text's markers it came
// with and is set again with its first word bold on a line of its own; the two texts are
// joined by an empty line. The window's height follows the laid-out text.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/StyledText.h"
#include "app/TextMeasurer.h"

namespace app {

inline constexpr int kAlertWidth = 223;
inline constexpr std::size_t kAlertTextChars = 511;  // each cleaned text, markers included
inline constexpr int kAlertTitleHeight = 18;

// `text` without its styled-text markers (a form feed and the two characters after it).
std::string withoutMarkup(std::string_view text);
// The clean-up: markers removed, then "\f1b" in front and the first blank replaced by
// "\f0b\r\n" ("\f0b\r\n" appended to a single word). An empty text stays empty.
std::string alertText(std::string_view text);
// Both texts cleaned, joined by "\r\n\r\n" when both have something.
std::string alertCombinedText(std::string_view first, std::string_view second);

// Where the combined text goes in a window of `height`: below the title bar, 5 pixels in
// from the other edges.
Rect alertTextRect(int height);
// The window's height for the combined text: the text's height and 30.
int alertHeight(const TextMeasurer& m, std::string_view combined);
TextBlock alertTextLayout(const TextMeasurer& m, std::string_view combined, int height);

}  // namespace app
