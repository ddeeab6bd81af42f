// The four backgrounds: the phone's body with the handset in its cradle or lifted, the
// status strip, the display's bezel and glass, and the panels behind keypad and buttons.
#include <QPainterPath>

#include "Design.h"

namespace skingen {

namespace {

constexpr qreal kHandsetX = 106;  // the handset's axis

QPainterPath handsetOutline()
{
    const qreal c = kHandsetX;
    QPainterPath p;
    p.moveTo(c, 30);
    p.cubicTo(c + 30, 30, c + 42, 44, c + 42, 64);
    p.lineTo(c + 42, 92);
    p.cubicTo(c + 42, 114, c + 25, 118, c + 25, 142);
    p.lineTo(c + 25, 258);
    p.cubicTo(c + 25, 282, c + 42, 286, c + 42, 308);
    p.lineTo(c + 42, 336);
    p.cubicTo(c + 42, 356, c + 30, 370, c, 370);
    p.cubicTo(c - 30, 370, c - 42, 356, c - 42, 336);
    p.lineTo(c - 42, 308);
    p.cubicTo(c - 42, 286, c - 25, 282, c - 25, 258);
    p.lineTo(c - 25, 142);
    p.cubicTo(c - 25, 118, c - 42, 114, c - 42, 92);
    p.lineTo(c - 42, 64);
    p.cubicTo(c - 42, 44, c - 30, 30, c, 30);
    p.closeSubpath();
    return p;
}

// Speaker or microphone holes in a round patch.
void holes(QPainter& p, QPointF centre, qreal radius)
{
    p.save();
    for (qreal y = -radius; y <= radius; y += 5.2) {
        for (qreal x = -radius; x <= radius; x += 5.2) {
            const qreal dx = x + ((static_cast<int>((y + radius) / 5.2) % 2) != 0 ? 2.6 : 0);
            if (dx * dx + y * y > radius * radius) {
                continue;
            }
            const QPointF at = centre + QPointF(dx, y);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 28));
            p.drawEllipse(at + QPointF(0, 0.7), 1.35, 1.35);
            p.setBrush(QColor(0x0c, 0x0d, 0x10));
            p.drawEllipse(at, 1.3, 1.3);
        }
    }
    p.restore();
}

void paintHandset(QPainter& p, bool lifted)
{
    p.save();
    if (lifted) {
        // Raised off the cradle: turned a little, further from its shadow.
        p.translate(kHandsetX, 200);
        p.rotate(-7);
        p.translate(-kHandsetX - 8, -200 - 6);
    }
    const QPainterPath outline = handsetOutline();
    dropShadow(p, outline, lifted ? QPointF(9, 14) : QPointF(2, 4), lifted ? 16 : 6, lifted ? 0.55 : 0.7);
    QLinearGradient body(QPointF(kHandsetX - 42, 0), QPointF(kHandsetX + 42, 0));
    body.setColorAt(0.0, QColor(0x5d, 0x63, 0x6d));
    body.setColorAt(0.35, QColor(0x45, 0x4a, 0x53));
    body.setColorAt(1.0, QColor(0x22, 0x25, 0x2a));
    p.fillPath(outline, body);
    // A sheen down the left side, as light falls on a rounded body.
    QPainterPath sheen;
    sheen.addRoundedRect(QRectF(kHandsetX - 19, 120, 5, 160), 2.5, 2.5);
    p.fillPath(sheen, QColor(255, 255, 255, 22));
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawPath(outline.translated(0.6, 0.8).intersected(outline));
    for (qreal y : {64.0, 336.0}) {
        QPainterPath cup;
        cup.addEllipse(QPointF(kHandsetX, y), 26, 24);
        p.fillPath(cup, QColor(0, 0, 0, 45));
        innerShadow(p, cup, 2, 0.6);
        holes(p, {kHandsetX, y}, 15);
    }
    p.restore();
}

void paintCradle(QPainter& p, bool lifted)
{
    const QRectF cradle(16, 16, 180, 368);
    const QPainterPath recess = roundedRect(cradle, 16);
    p.fillPath(recess, vertical(cradle, colour::recess, QColor(0x22, 0x25, 0x2b)));
    innerShadow(p, recess, 4, 0.8);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(cradle.adjusted(-0.5, -0.5, 0.5, 0.5), 16.5));
    // The handset's bed and the hook switch.
    const QPainterPath bed = handsetOutline().translated(0, 0);
    p.fillPath(bed, QColor(0x14, 0x15, 0x19));
    innerShadow(p, bed, 3, 0.9);
    for (qreal y : {168.0, 222.0}) {
        const QRectF pad(kHandsetX - 9, y, 18, 10);
        const QPainterPath padPath = roundedRect(pad, 4);
        if (lifted) {
            dropShadow(p, padPath, {0, 2}, 3, 0.8);
            p.fillPath(padPath, vertical(pad, QColor(0x6a, 0x71, 0x7c), QColor(0x3c, 0x41, 0x49)));
            p.fillPath(roundedRect(pad.adjusted(5, 3.5, -5, -3.5), 1.5), colour::green);
        } else {
            p.fillPath(padPath, QColor(0x2a, 0x2d, 0x33));
        }
    }
    paintHandset(p, lifted);
}

// The unlit lens of the ring LED on the top rim; the LED picture lights it.
void paintRingLens(QPainter& p)
{
    const QRectF lens(98, 9, 20, 6);
    p.fillPath(roundedRect(lens.adjusted(-1, -1, 1, 1), 4), QColor(0, 0, 0, 140));
    p.fillPath(roundedRect(lens, 3), vertical(lens, QColor(0x3a, 0x2a, 0x28), QColor(0x22, 0x1a, 0x19)));
}

void paintStatusStrip(QPainter& p, qreal right)
{
    const QRectF r(204, 39, right - 204, 23);
    const QPainterPath strip = roundedRect(r, 6);
    p.fillPath(strip, vertical(r, colour::strip, QColor(0x1a, 0x1d, 0x22)));
    innerShadow(p, strip, 2, 0.7);
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    p.drawLine(QPointF(r.left() + 6, r.bottom() + 0.5), QPointF(r.right() - 6, r.bottom() + 0.5));
}

void paintDisplay(QPainter& p)
{
    const QRectF bezel(213, 64, 208, 112);
    const QPainterPath bezelPath = roundedRect(bezel, 9);
    dropShadow(p, bezelPath, {0, 1}, 2, 0.6);
    p.fillPath(bezelPath, vertical(bezel, QColor(0x1b, 0x1e, 0x23), colour::bezel));
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(bezel.adjusted(0.5, 0.5, -0.5, -0.5), 8.5));
    // The glass: covers the display's text area and the part made opaque.
    const QRectF glass(218, 67, 197, 98);
    const QPainterPath glassPath = roundedRect(glass, 4);
    p.fillPath(glassPath, vertical(glass, colour::screenTop, colour::screenBottom));
    innerShadow(p, glassPath, 2, 0.35);
    // A faint reflection across the upper part.
    QPainterPath shine;
    shine.moveTo(glass.left(), glass.top());
    shine.lineTo(glass.left() + 120, glass.top());
    shine.lineTo(glass.left() + 60, glass.top() + 40);
    shine.lineTo(glass.left(), glass.top() + 40);
    shine.closeSubpath();
    QLinearGradient g(glass.topLeft(), glass.topLeft() + QPointF(0, 40));
    g.setColorAt(0, QColor(255, 255, 255, 70));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(shine.intersected(glassPath), g);
}

void paintPanel(QPainter& p, const QRectF& r)
{
    const QPainterPath panel = roundedRect(r, 9);
    p.fillPath(panel, vertical(r, QColor(0x24, 0x27, 0x2d), QColor(0x2b, 0x2f, 0x35)));
    innerShadow(p, panel, 2.5, 0.55);
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + 8, r.bottom() + 0.5), QPointF(r.right() - 8, r.bottom() + 0.5));
}

void paintWordmark(QPainter& p)
{
    p.setFont(faceFont(13, QFont::Bold));
    p.setPen(QColor(255, 255, 255, 120));
    p.drawText(QPointF(214, 30), QStringLiteral("ROVIZOV"));
}

void paintFace(QPainter& p, int width, bool lifted)
{
    const QRectF body(8, 6, width - 16, 388);
    const QPainterPath bodyPath = roundedRect(body, 24);
    dropShadow(p, bodyPath, {0, 4}, 9, 0.55);
    p.fillPath(bodyPath, vertical(body, colour::bodyTop, colour::bodyBottom));
    // Light on the top edge, a darker rim all round.
    p.save();
    p.setClipPath(bodyPath);
    QLinearGradient rim(body.topLeft(), body.topLeft() + QPointF(0, 16));
    rim.setColorAt(0, QColor(255, 255, 255, 40));
    rim.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(body.left(), body.top(), body.width(), 16), rim);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 23.5));

    paintRingLens(p);
    paintCradle(p, lifted);
    paintWordmark(p);
    paintStatusStrip(p, width - 14);
    paintDisplay(p);
    paintPanel(p, QRectF(209, 243, 207, 123));                             // keypad
    paintPanel(p, QRectF(419, 62, width == kFaceWidth ? 176 : 345, 305));  // programmable buttons
}

Picture background(const char* name, int width, bool lifted)
{
    return {name, width, kFaceHeight, [width, lifted](QPainter& p) { paintFace(p, width, lifted); }};
}

}  // namespace

std::vector<Picture> backgroundPictures()
{
    return {
        background("main", kFaceWidth, false),
        background("main_pick_up", kFaceWidth, true),
        background("main_ext", kExtendedFaceWidth, false),
        background("main_ext_pick_up", kExtendedFaceWidth, true),
    };
}

}  // namespace skingen
