// Pictures outside the face: the notification-area pictures by line state, the login page's
// picture, the popup note's close mark and the application icon.
#include <string>

#include "Design.h"
#include "Glyphs.h"

namespace skingen {

namespace {

struct TrayLook {
    QColor top;
    QColor bottom;
    bool hungUp;
    bool missed;
    bool ringing;
    bool faulty;
};

// By picture number: 0 logged out, 1 on hook, 2 on hook with missed calls, 3 ringing, 4 off
// hook, 5 off hook with missed calls, 6 as 1, 7 faulty line.
TrayLook trayLook(int state)
{
    const QColor blueTop(0x3b, 0x8c, 0xf0), blueBottom(0x1c, 0x5c, 0xc0);
    const QColor greenTop(0x3c, 0xcb, 0x7c), greenBottom(0x1b, 0x93, 0x51);
    switch (state) {
        case 0:
            return {{0x9a, 0xa1, 0xac}, {0x6b, 0x72, 0x7e}, true, false, false, false};
        case 2:
            return {blueTop, blueBottom, true, true, false, false};
        case 3:
            return {{0xff, 0xb9, 0x3a}, {0xef, 0x84, 0x00}, false, false, true, false};
        case 4:
            return {greenTop, greenBottom, false, false, false, false};
        case 5:
            return {greenTop, greenBottom, false, true, false, false};
        case 7:
            return {{0x55, 0x5d, 0x69}, {0x32, 0x38, 0x41}, true, false, false, true};
        default:
            return {blueTop, blueBottom, true, false, false, false};
    }
}

void badge(QPainter& p, const QRectF& r, const QColor& c)
{
    QPainterPath dot;
    dot.addEllipse(r);
    p.fillPath(dot, c);
    p.setPen(QPen(Qt::white, r.width() * 0.14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
}

void tile(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    const QPainterPath shape = roundedRect(r, r.width() * 0.24);
    p.fillPath(shape, vertical(r, top, bottom));
    p.setPen(QPen(QColor(0, 0, 0, 70), r.width() / 32.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

Picture tray(int state)
{
    return {"tray_" + std::to_string(state), 32, 32, [state](QPainter& p) {
                const TrayLook l = trayLook(state);
                tile(p, QRectF(1, 1, 30, 30), l.top, l.bottom);
                const QRectF box = l.ringing ? QRectF(5, 8, 18, 18) : QRectF(6, 6, 20, 20);
                p.fillPath(glyph::handset(box, l.hungUp), Qt::white);
                if (l.ringing) {
                    p.fillPath(glyph::ringWaves(QRectF(14, 2, 15, 15)), Qt::white);
                }
                if (l.missed) {
                    badge(p, QRectF(20, 0.5, 11, 11), colour::red);
                }
                if (l.faulty) {
                    badge(p, QRectF(19, 19, 12, 12), colour::red);
                    p.fillPath(glyph::cross(QRectF(20.5, 20.5, 9, 9)), Qt::white);
                }
            }};
}

void paintEmblem(QPainter& p, qreal size)
{
    const QRectF r(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    const QPainterPath shape = roundedRect(r, size * 0.22);
    if (size >= 32) {
        dropShadow(p, shape, {0, size / 48.0}, size / 24.0, 0.35);
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x2c, 0xc4, 0xb4));
    g.setColorAt(1, QColor(0x0c, 0x6e, 0x86));
    p.fillPath(shape, g);
    // The display of a desk phone in the upper part, the receiver below.
    const QRectF screen(r.left() + r.width() * 0.2, r.top() + r.height() * 0.16, r.width() * 0.6,
                        r.height() * 0.2);
    if (size >= 22) {
        p.fillPath(roundedRect(screen, size * 0.04), QColor(255, 255, 255, 215));
        p.fillPath(roundedRect(screen.adjusted(screen.width() * 0.12, screen.height() * 0.36,
                                               -screen.width() * 0.38, -screen.height() * 0.36),
                               size * 0.01),
                   QColor(0x0c, 0x6e, 0x86));
    }
    const qreal s = size >= 22 ? 0.58 : 0.66;
    const QRectF box(r.center().x() - r.width() * s / 2, r.bottom() - r.height() * (s + 0.06), r.width() * s,
                     r.height() * s);
    const QRectF glyphBox = size >= 22 ? box
                                       : QRectF(r.left() + r.width() * 0.17, r.top() + r.height() * 0.17,
                                                r.width() * 0.66, r.height() * 0.66);
    p.fillPath(glyph::handset(glyphBox, true), Qt::white);
    p.setPen(QPen(QColor(255, 255, 255, 60), size / 48.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(r.adjusted(size / 64.0, size / 64.0, -size / 64.0, -size / 64.0), size * 0.21));
}

}  // namespace

std::vector<Picture> desktopPictures()
{
    std::vector<Picture> out;
    for (int state = 0; state <= 7; ++state) {
        out.push_back(tray(state));
    }
    out.push_back({"login", 48, 48, [](QPainter& p) { paintEmblem(p, 48); }});
    out.push_back({"close_note", 10, 10, [](QPainter& p) {
                       p.fillPath(glyph::cross(QRectF(-1, -1, 12, 12)), QColor(0x4a, 0x4f, 0x57));
                   }});
    return out;
}

QImage applicationIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintEmblem(p, size);
    p.end();
    return img;
}

}  // namespace skingen
