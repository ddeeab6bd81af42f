#include "ui/face/QtTextMeasurer.h"

#include <QString>
#include <QStringList>

namespace ui {

QFont faceFont(int pixelSize, std::uint8_t style)
{
    QFont f;
    // The face is designed for Calibri; where it is missing, Carlito has the same metrics.
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    f.setPixelSize(pixelSize);
    f.setBold((style & app::style::Bold) != 0);
    f.setItalic((style & app::style::Italic) != 0);
    f.setUnderline((style & app::style::Underline) != 0);
    return f;
}

const QtTextMeasurer::Entry& QtTextMeasurer::entry(int pixelSize, std::uint8_t style) const
{
    auto& slot = cache_[{pixelSize, style}];
    if (!slot) {
        QFont f = faceFont(pixelSize, style);
        slot = std::make_unique<Entry>(Entry{f, QFontMetrics(f)});
    }
    return *slot;
}

int QtTextMeasurer::width(std::string_view utf8, int pixelSize, std::uint8_t style) const
{
    return entry(pixelSize, style)
        .metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

int QtTextMeasurer::lineHeight(int pixelSize) const
{
    return entry(pixelSize, app::style::Regular).metrics.height();
}

const QFont& QtTextMeasurer::font(int pixelSize, std::uint8_t style) const
{
    return entry(pixelSize, style).font;
}

int QtTextMeasurer::ascent(int pixelSize, std::uint8_t style) const
{
    return entry(pixelSize, style).metrics.ascent();
}

}  // namespace ui
