#pragma once
// The styled text of the display, the hint and the alert: where each piece of a text goes and
// in which style, decided without drawing, so that the painter only draws the runs.
//
// Markup: a form feed, a state character and a style letter switch a style; state '1' turns
// it on, anything else off; 'b' bold, 'i' italic, 'u' underline, other letters are ignored.
// The three characters are never drawn, and a style stays until it is switched off.
// Words end at a blank, a tab, a line break or the end; a word that does not fit on a line
// that already holds something starts the next line, losing its leading blank. A carriage
// return, a line feed, or the two together start a new line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/FaceLayout.h"
#include "app/TextMeasurer.h"

namespace app {

struct TextRun {
    int x = 0;  // left edge
    int y = 0;  // top of the line
    std::string text;
    std::uint8_t style = style::Regular;
    int pixelSize = kTextPx;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct TextBlock {
    Rect clip;  // nothing is drawn outside it
    std::vector<TextRun> runs;
    int widest = 0;  // the widest line
    int height = 0;  // all lines
    friend bool operator==(const TextBlock&, const TextBlock&) = default;

    // Every run's text in order (tests and the hint's accessible text).
    std::string plainText() const;
    // The texts of the runs drawn with all of `flags` set, in order.
    std::vector<std::string> runsWith(std::uint8_t flags) const;
};

struct TextOptions {
    int pixelSize = kTextPx;
    bool wrap = true;    // break lines at the rectangle's width
    bool markup = true;  // read the style markers
};

// Lays `text` out from the rectangle's top-left corner.
TextBlock layoutText(const TextMeasurer& m, const Rect& rect, std::string_view text,
                     const TextOptions& options = {});

enum class Align { Left, Centre };
// One line without markup, vertically centred in the rectangle, left-aligned or centred.
TextBlock layoutLine(const TextMeasurer& m, const Rect& rect, std::string_view text, int pixelSize,
                     Align align, std::uint8_t style = style::Regular);

// Blanks in place of control characters, so that text taken from outside (names, numbers)
// cannot switch styles or break lines when it is put into markup.
std::string plainForMarkup(std::string_view text);

}  // namespace app
