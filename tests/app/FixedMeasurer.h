#pragma once
// Text measured without a font: every character is 5 pixels wide, 6 in bold, and a line is
// two pixels higher than the font size, so that layouts can be checked by arithmetic.
#include <string_view>

#include "app/TextMeasurer.h"

namespace app::test {

class FixedMeasurer final : public TextMeasurer {
public:
    static constexpr int kWidth = 5;
    static constexpr int kBoldWidth = 6;

    int width(std::string_view utf8, int, std::uint8_t style) const override
    {
        int chars = 0;
        for (char c : utf8) {
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return chars * ((style & style::Bold) != 0 ? kBoldWidth : kWidth);
    }
    int lineHeight(int pixelSize) const override { return pixelSize + 2; }
};

}  // namespace app::test
