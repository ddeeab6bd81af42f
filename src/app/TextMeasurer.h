#pragma once
// How wide a text is in the face's font, asked by the layouts that decide where text goes.
// The window measures with the real font; tests measure with fixed widths.
#include <cstdint>
#include <string_view>

namespace app {

// Style flags of the styled text.
namespace style {
inline constexpr std::uint8_t Regular = 0;
inline constexpr std::uint8_t Bold = 1;
inline constexpr std::uint8_t Italic = 2;
inline constexpr std::uint8_t Underline = 4;
}  // namespace style

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance of `utf8` drawn on one line at `pixelSize` with the style flags.
    virtual int width(std::string_view utf8, int pixelSize, std::uint8_t style) const = 0;
    // The distance from one line to the next.
    virtual int lineHeight(int pixelSize) const = 0;
};

}  // namespace app
