// What lights up: the city-line lamps, the ring LED, and the status icons on the dark strip.
#include <QFontMetricsF>
#include <string>

#include "Design.h"
#include "Glyphs.h"

namespace skingen {

namespace {

enum class Lamp { Off, Free, Busy };

// The three states differ in more than colour: off is an empty ring, free a bright solid
// light, busy a dimmer light with a dark mark in its middle.
Picture lamp(int line, Lamp state)
{
    static const char* const kState[] = {"gray", "green", "red"};
    return {"m" + std::to_string(line) + "_" + kState[static_cast<int>(state)], 28, 26,
            [line, state](QPainter& p) {
                const QRectF led(4, 4, 20, 7);
                const QPainterPath pill = roundedRect(led, 3.5);
                QColor label(0x8d, 0x93, 0x9c);
                switch (state) {
                    case Lamp::Off:
                        p.fillPath(pill, QColor(0x1b, 0x1d, 0x22));
                        p.setPen(QPen(QColor(0x6d, 0x73, 0x7d), 1.2));
                        p.setBrush(Qt::NoBrush);
                        p.drawPath(roundedRect(led.adjusted(0.4, 0.4, -0.4, -0.4), 3.1));
                        break;
                    case Lamp::Free:
                        glow(p, pill, QColor(0x3d, 0xe0, 0x84), 7, 0.9);
                        p.fillPath(pill, vertical(led, QColor(0xd4, 0xff, 0xe2), QColor(0x36, 0xd8, 0x78)));
                        label = QColor(0xea, 0xf8, 0xef);
                        break;
                    case Lamp::Busy: {
                        glow(p, pill, QColor(0xff, 0x45, 0x45), 5, 0.6);
                        p.fillPath(pill, vertical(led, QColor(0xf8, 0x7b, 0x76), QColor(0xb8, 0x22, 0x22)));
                        const QRectF mark(led.center().x() - 4, led.center().y() - 1.3, 8, 2.6);
                        p.fillPath(roundedRect(mark, 1.3), QColor(0x3a, 0x06, 0x06));
                        label = QColor(0xf3, 0xd9, 0xd9);
                        break;
                    }
                }
                const QFont f = faceFont(11, QFont::Bold);
                const QString text = QStringLiteral("M%1").arg(line);
                const QFontMetricsF fm(f);
                QPainterPath t;
                t.addText(QPointF(14 - fm.horizontalAdvance(text) / 2, 23), f, text);
                p.fillPath(t, label);
            }};
}

Picture ringLed()
{
    return {"ring_led", 30, 24, [](QPainter& p) {
                // Lights the lens the background draws at the same place (x 98, y 9).
                const QRectF lens(5, 9, 20, 6);
                const QPainterPath pill = roundedRect(lens, 3);
                glow(p, pill, QColor(0xff, 0x6a, 0x2b), 12, 1.0);
                glow(p, pill, QColor(0xff, 0x9a, 0x3b), 5, 0.9);
                p.fillPath(pill, vertical(lens, QColor(0xff, 0xe0, 0xa8), QColor(0xff, 0x5a, 0x1e)));
            }};
}

// A glyph on the dark strip, with a faint shadow so that it reads on any shade.
void icon(QPainter& p, const QPainterPath& path, const QColor& c)
{
    dropShadow(p, path, {0, 1}, 1.2, 0.8);
    p.fillPath(path, c);
}

Picture redirectIcon(int extension, bool permanent)
{
    const std::string name =
        std::string(permanent ? "icon_redirect_permanent_" : "icon_redirect_") + std::to_string(extension);
    return {name, 32, 18, [extension, permanent](QPainter& p) {
                const QColor arrow = permanent ? colour::light : colour::amber;
                icon(p, glyph::forward(QRectF(0, 1, 15, 15)), arrow);
                const QFont f = faceFont(12, QFont::Bold);
                QPainterPath t;
                t.addText(QPointF(16, 13.5), f, QString::number(extension));
                icon(p, t, colour::light);
                if (permanent) {
                    // Underlined: this redirect stays until it is switched off.
                    const qreal w = QFontMetricsF(f).horizontalAdvance(QString::number(extension));
                    icon(p, roundedRect(QRectF(16, 15.2, w, 1.6), 0.8), colour::light);
                } else {
                    // A small clock: for now only.
                    icon(p, glyph::clock(QRectF(8.5, 9, 8, 8)), arrow);
                }
            }};
}

}  // namespace

std::vector<Picture> indicatorPictures()
{
    std::vector<Picture> out;
    for (int line = 1; line <= 4; ++line) {
        for (Lamp state : {Lamp::Off, Lamp::Free, Lamp::Busy}) {
            out.push_back(lamp(line, state));
        }
    }
    out.push_back(ringLed());
    for (int extension = 10; extension <= 25; ++extension) {
        out.push_back(redirectIcon(extension, false));
        out.push_back(redirectIcon(extension, true));
    }
    out.push_back({"icon_ukrywanie_numeru", 16, 18,
                   [](QPainter& p) { icon(p, glyph::eyeCrossed(QRectF(0, 1, 16, 16)), colour::light); }});
    out.push_back({"icon_dnd", 16, 18, [](QPainter& p) {
                       icon(p, glyph::noEntry(QRectF(0, 1, 16, 16)), QColor(0xff, 0x5f, 0x5f));
                   }});
    out.push_back({"icon_w_kolejce", 18, 18,
                   [](QPainter& p) { icon(p, glyph::hourglass(QRectF(0, 0, 18, 18)), colour::amber); }});
    out.push_back({"icon_konf", 32, 18, [](QPainter& p) {
                       icon(p, glyph::people(QRectF(4, -2, 22, 22)), QColor(0x8f, 0xd3, 0xff));
                   }});
    return out;
}

}  // namespace skingen
