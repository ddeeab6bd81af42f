#pragma once
// Text measured with the face's real font ("calibri", which Carlito stands in for), sized
// in pixels so that the face looks the same at any screen density.
#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <utility>

#include "app/TextMeasurer.h"

namespace ui {

class QtTextMeasurer final : public app::TextMeasurer {
public:
    int width(std::string_view utf8, int pixelSize, std::uint8_t style) const override;
    int lineHeight(int pixelSize) const override;

    // The font for a size in pixels and the styled text's flags; the same object every time.
    const QFont& font(int pixelSize, std::uint8_t style) const;
    int ascent(int pixelSize, std::uint8_t style) const;

private:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    const Entry& entry(int pixelSize, std::uint8_t style) const;

    mutable std::map<std::pair<int, std::uint8_t>, std::unique_ptr<Entry>> cache_;
};

// The face's font, without a measurer.
QFont faceFont(int pixelSize, std::uint8_t style);

}  // namespace ui
