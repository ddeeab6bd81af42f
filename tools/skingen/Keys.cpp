// Everything that is pressed: the keypad, the call keys, the rocker, the soft keys, the
// programmable buttons with their label strips, and the window's two buttons.
#include <QFontMetricsF>
#include <array>
#include <string>

#include "Design.h"
#include "Glyphs.h"

namespace skingen {

namespace {

const KeyTheme kLightKey{{0xfb, 0xfb, 0xfc}, {0xdb, 0xdf, 0xe5}, {0, 0, 0, 110}, {0x1d, 0x21, 0x27}, 6};
const KeyTheme kDarkKey{{0x5c, 0x62, 0x6c}, {0x3b, 0x40, 0x48}, {0, 0, 0, 190}, {0xee, 0xf1, 0xf5}, 6};
const KeyTheme kGreenKey{{0x4c, 0xd6, 0x80}, {0x1e, 0x9c, 0x4e}, {0x0d, 0x4a, 0x24, 220}, {255, 255, 255}, 9};
const KeyTheme kRedKey{{0xf4, 0x6e, 0x67}, {0xc8, 0x2f, 0x2c}, {0x5c, 0x12, 0x10, 220}, {255, 255, 255}, 9};
const KeyTheme kSoftKey{{0xd9, 0xde, 0xe5}, {0xa9, 0xb0, 0xba}, {0, 0, 0, 200}, {0x1d, 0x21, 0x27}, 4};
const KeyTheme kMemoKey1{{0xf6, 0xf7, 0xf9}, {0xd5, 0xd9, 0xdf}, {0, 0, 0, 120}, {0x1d, 0x21, 0x27}, 5};
const KeyTheme kMemoKey2{{0xec, 0xf1, 0xf7}, {0xc9, 0xd1, 0xdc}, {0, 0, 0, 120}, {0x1d, 0x21, 0x27}, 5};
const KeyTheme kWindowButton{{0x3c, 0x41, 0x49}, {0x2a, 0x2e, 0x34}, {0, 0, 0, 200}, {0xd6, 0xda, 0xe0}, 6};

constexpr std::array<KeyState, 3> kStates = {KeyState::Normal, KeyState::Hover, KeyState::Pressed};
constexpr std::array<const char*, 3> kSuffix = {"", "_over", "_down"};

QColor lighter(const QColor& c, int percent)
{
    return c.lighter(100 + percent);
}

QColor darker(const QColor& c, int percent)
{
    return c.darker(100 + percent);
}

void fillLegend(QPainter& p, const QPainterPath& path, const QColor& c)
{
    p.fillPath(path, c);
}

// A digit with its letters beside it, centred as a group.
void digitLegend(QPainter& p, const QRectF& r, const QString& digit, const QString& letters,
                 const QColor& ink)
{
    const QFont big = faceFont(16, QFont::Bold);
    const QFont small = faceFont(8.5, QFont::DemiBold);
    const QFontMetricsF fb(big);
    const QFontMetricsF fs(small);
    const qreal gap = letters.isEmpty() ? 0 : 3;
    const qreal total = fb.horizontalAdvance(digit) + gap + fs.horizontalAdvance(letters);
    const qreal x = r.center().x() - total / 2;
    const qreal baseline = r.center().y() + fb.capHeight() / 2;
    QPainterPath text;
    text.addText(QPointF(x, baseline), big, digit);
    p.fillPath(text, ink);
    if (!letters.isEmpty()) {
        QPainterPath l;
        l.addText(QPointF(x + fb.horizontalAdvance(digit) + gap, baseline), small, letters);
        p.fillPath(l, colour::inkSoft);
    }
}

QPainterPath asterisk(const QRectF& r)
{
    QPainterPath spokes;
    const QPointF c = r.center();
    for (int i = 0; i < 3; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90 + 60 * i);
        QPainterPath line;
        line.moveTo(-4.6, 0);
        line.lineTo(4.6, 0);
        spokes.addPath(t.map(line));
    }
    QPainterPathStroker s;
    s.setWidth(2.1);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(spokes).simplified();
}

struct DigitKey {
    const char* name;
    const char* digit;
    const char* letters;
};

constexpr std::array<DigitKey, 12> kDigits = {{
    {"1", "1", ""},
    {"2", "2", "ABC"},
    {"3", "3", "DEF"},
    {"4", "4", "GHI"},
    {"5", "5", "JKL"},
    {"6", "6", "MNO"},
    {"7", "7", "PQRS"},
    {"8", "8", "TUV"},
    {"9", "9", "WXYZ"},
    {"0", "0", "+"},
    {"asterisk", "", ""},
    {"hash", "#", ""},
}};

constexpr qreal kKeyW = 44;
constexpr qreal kKeyH = 24;
const QRectF kKeyRect(0.5, 0.5, kKeyW - 1, kKeyH - 1);

Picture digitKey(const DigitKey& k, int look)
{
    const KeyState state = kStates[static_cast<std::size_t>(look)];
    return {std::string("key_") + k.name + kSuffix[static_cast<std::size_t>(look)], 44, 27,
            [k, state](QPainter& p) {
                paintKey(p, kKeyRect, kLightKey, state);
                const QRectF face = kKeyRect.translated(0, pressDepth(state));
                if (std::string(k.name) == "asterisk") {
                    fillLegend(p, asterisk(face.translated(0, 0.5)), kLightKey.legend);
                    return;
                }
                digitLegend(p, face, QString::fromUtf8(k.digit), QString::fromUtf8(k.letters),
                            kLightKey.legend);
            }};
}

// The keys of the fourth column act rather than type, so they are dark with symbols.
Picture functionKey(const char* name, int look, std::function<QPainterPath(const QRectF&)> legend)
{
    const KeyState state = kStates[static_cast<std::size_t>(look)];
    return {std::string("key_") + name + kSuffix[static_cast<std::size_t>(look)], 44, 27,
            [state, legend](QPainter& p) {
                paintKey(p, kKeyRect, kDarkKey, state);
                const QRectF face = kKeyRect.translated(0, pressDepth(state));
                const QRectF box(face.center().x() - 8, face.center().y() - 8, 16, 16);
                fillLegend(p, legend(box), kDarkKey.legend);
            }};
}

QPainterPath redialLegend(const QRectF& box)
{
    // "R" inside the turning arrow.
    QPainterPath r;
    QFont f = faceFont(9.5, QFont::Black);
    const QFontMetricsF fm(f);
    r.addText(QPointF(box.center().x() - fm.horizontalAdvance(QStringLiteral("R")) / 2,
                      box.center().y() + fm.capHeight() / 2),
              f, QStringLiteral("R"));
    return glyph::redial(box.adjusted(-2, -2, 2, 2)).united(r);
}

Picture callKey(const char* name, int look, const KeyTheme& theme, bool hungUp)
{
    const KeyState state = kStates[static_cast<std::size_t>(look)];
    return {std::string(name) + kSuffix[static_cast<std::size_t>(look)], 64, 38,
            [state, theme, hungUp](QPainter& p) {
                const QRectF r(0.5, 0.5, 63, 34);
                paintKey(p, r, theme, state);
                const QRectF face = r.translated(0, pressDepth(state));
                const QRectF box(face.center().x() - 10, face.center().y() - 10, 20, 20);
                dropShadow(p, glyph::handset(box, hungUp), {0, 1}, 1.5, 0.35);
                p.fillPath(glyph::handset(box, hungUp), theme.legend);
            }};
}

void rockerHalf(QPainter& p, const QRectF& body, bool upper, bool pressed)
{
    const QRectF half = upper ? QRectF(body.left(), body.top(), body.width(), body.height() / 2)
                              : QRectF(body.left(), body.center().y(), body.width(), body.height() / 2);
    p.save();
    p.setClipRect(half);
    if (pressed) {
        p.fillPath(roundedRect(body, 14),
                   vertical(half, darker(kLightKey.bottom, 8), darker(kLightKey.top, 10)));
        innerShadow(p, roundedRect(body, 14), 2, 0.35);
    }
    const qreal shift = pressed ? 1 : 0;
    const qreal cx = body.center().x();
    const QColor ink = kLightKey.legend;
    if (upper) {
        p.fillPath(glyph::chevron(QRectF(cx - 7, half.top() + 2 + shift, 14, 14), true), ink);
        p.fillPath(glyph::clock(QRectF(cx - 6.5, half.top() + 13 + shift, 13, 13)), colour::inkSoft);
    } else {
        p.fillPath(glyph::person(QRectF(cx - 6.5, half.top() + 3 + shift, 13, 13)), colour::inkSoft);
        p.fillPath(glyph::chevron(QRectF(cx - 7, half.bottom() - 16 + shift, 14, 14), false), ink);
    }
    p.restore();
}

Picture rocker(const char* name, KeyState state, int pressedHalf)
{
    return {name, 40, 62, [state, pressedHalf](QPainter& p) {
                const QRectF body(0.5, 0.5, 39, 59);
                paintKey(p, body, {kLightKey.top, kLightKey.bottom, kLightKey.border, kLightKey.legend, 14},
                         state == KeyState::Hover ? KeyState::Hover : KeyState::Normal);
                rockerHalf(p, body, true, pressedHalf == 1);
                rockerHalf(p, body, false, pressedHalf == 2);
                p.setPen(QPen(QColor(0, 0, 0, 50), 1));
                p.drawLine(QPointF(body.left() + 7, body.center().y()),
                           QPointF(body.right() - 7, body.center().y()));
                p.setPen(QPen(QColor(255, 255, 255, 160), 1));
                p.drawLine(QPointF(body.left() + 7, body.center().y() + 1),
                           QPointF(body.right() - 7, body.center().y() + 1));
            }};
}

Picture softKey(int look)
{
    const KeyState state = kStates[static_cast<std::size_t>(look)];
    return {std::string("screen_btn") + kSuffix[static_cast<std::size_t>(look)], 58, 10,
            [state](QPainter& p) { paintKey(p, QRectF(0.5, 0.5, 57, 8), kSoftKey, state); }};
}

Picture memoKey(int style, int look)
{
    const KeyState state = kStates[static_cast<std::size_t>(look)];
    const KeyTheme& theme = style == 1 ? kMemoKey1 : kMemoKey2;
    return {"mem" + std::to_string(style) + "_button" + kSuffix[static_cast<std::size_t>(look)], 40, 22,
            [state, theme](QPainter& p) {
                const QRectF r(0.5, 0.5, 39, 19.5);
                paintKey(p, r, theme, state);
                const QRectF face = r.translated(0, pressDepth(state));
                // A small dimple: the key belongs to the label beside it, whatever its job.
                const QPointF c = face.center();
                QPainterPath dimple;
                dimple.addEllipse(c, 3.2, 3.2);
                p.fillPath(dimple,
                           vertical(dimple.boundingRect(), darker(theme.bottom, 12), lighter(theme.top, 2)));
                p.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawPath(dimple);
            }};
}

Picture memoStrip(int style)
{
    return {"mem" + std::to_string(style) + "_desc", 122, 22, [style](QPainter& p) {
                const QRectF r(0.5, 0.5, 121, 21);
                const QPainterPath strip = roundedRect(r, 3);
                p.fillPath(strip, style == 1 ? QColor(0xfc, 0xfc, 0xfa) : QColor(0xef, 0xf2, 0xf5));
                innerShadow(p, strip, 1.5, 0.25);
                p.setPen(QPen(QColor(0, 0, 0, 120), 1));
                p.setBrush(Qt::NoBrush);
                p.drawPath(strip);
            }};
}

Picture windowButton(const char* name, bool close)
{
    return {name, 24, 18, [close](QPainter& p) {
                const QRectF r(0.5, 0.5, 23, 16);
                paintKey(p, r, kWindowButton, KeyState::Normal);
                const QRectF box(r.center().x() - 7, r.center().y() - 7, 14, 14);
                p.fillPath(close ? glyph::cross(box) : glyph::minimise(box.translated(0, -2)),
                           kWindowButton.legend);
            }};
}

}  // namespace

qreal pressDepth(KeyState state)
{
    return state == KeyState::Pressed ? 1.0 : 0.0;
}

void paintKey(QPainter& p, QRectF r, const KeyTheme& t, KeyState state)
{
    const bool pressed = state == KeyState::Pressed;
    const bool hover = state == KeyState::Hover;
    const QPainterPath shadowShape = roundedRect(r, t.radius);
    dropShadow(p, shadowShape, {0, pressed ? 0.6 : 1.6}, pressed ? 1.2 : 2.8, pressed ? 0.35 : 0.5);
    r.translate(0, pressDepth(state));
    const QPainterPath body = roundedRect(r, t.radius);
    QColor top = t.top;
    QColor bottom = t.bottom;
    if (hover) {
        top = lighter(top, 6);
        bottom = lighter(bottom, 8);
    } else if (pressed) {
        top = darker(t.bottom, 4);
        bottom = darker(t.top, 8);
    }
    p.fillPath(body, vertical(r, top, bottom));
    if (!pressed) {
        // Light along the upper edge.
        p.save();
        p.setClipRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.5));
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), t.radius - 1));
        p.restore();
    } else {
        innerShadow(p, body, 1.5, 0.3);
    }
    p.setPen(QPen(
        hover ? QColor(colour::accent.red(), colour::accent.green(), colour::accent.blue(), 200) : t.border,
        1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

std::vector<Picture> keyPictures()
{
    std::vector<Picture> out;
    out.push_back(windowButton("minimize", false));
    out.push_back(windowButton("close", true));
    for (int look = 0; look < 3; ++look) {
        out.push_back(softKey(look));
        out.push_back(callKey("key_ok", look, kGreenKey, false));
        out.push_back(callKey("key_c", look, kRedKey, true));
        for (const DigitKey& k : kDigits) {
            out.push_back(digitKey(k, look));
        }
        out.push_back(functionKey("r", look, redialLegend));
        // The key in this place toggles hiding the own number, whatever its file is called.
        out.push_back(functionKey("redirect", look, glyph::eyeCrossed));
        out.push_back(functionKey("book", look, glyph::book));
        out.push_back(functionKey("arrows", look, glyph::callList));
        for (int style : {1, 2}) {
            out.push_back(memoKey(style, look));
        }
    }
    out.push_back(rocker("key_updown", KeyState::Normal, 0));
    out.push_back(rocker("key_updown_over", KeyState::Hover, 0));
    out.push_back(rocker("key_updown_top_down", KeyState::Pressed, 1));
    out.push_back(rocker("key_updown_bottom_down", KeyState::Pressed, 2));
    out.push_back(memoStrip(1));
    out.push_back(memoStrip(2));
    return out;
}

}  // namespace skingen
