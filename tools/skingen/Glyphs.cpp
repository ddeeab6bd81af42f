#include "Glyphs.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace skingen::glyph {

namespace {

// Glyphs are designed on a 24 x 24 grid and fitted into the box.
QPainterPath fit(const QPainterPath& unit, const QRectF& box)
{
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / 24.0, box.height() / 24.0);
    return t.map(unit);
}

QPainterPath stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(line).simplified();
}

QPainterPath circle(QPointF c, qreal r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// A receiver lying across the grid from the top left to the bottom right.
QPainterPath receiver()
{
    QPainterPath grip;
    grip.moveTo(6.0, 6.5);
    grip.cubicTo(4.2, 11.5, 12.5, 19.8, 17.5, 18.0);
    QPainterPath body = stroke(grip, 4.2);
    QTransform ear;
    ear.translate(6.6, 5.4);
    ear.rotate(-42);
    body = body.united(ear.map(rounded({-4.2, -2.6, 8.4, 5.4}, 2.4)));
    QTransform mouth;
    mouth.translate(18.6, 17.4);
    mouth.rotate(-48);
    body = body.united(mouth.map(rounded({-4.2, -2.8, 8.4, 5.4}, 2.4)));
    return body.simplified();
}

}  // namespace

QPainterPath handset(const QRectF& box, bool hungUp)
{
    QPainterPath r = receiver();
    if (hungUp) {
        QTransform t;
        t.translate(12, 13.5);
        t.rotate(135);
        t.translate(-12, -12);
        r = t.map(r);
    }
    return fit(r, box);
}

QPainterPath book(const QRectF& box)
{
    QPainterPath p = rounded({5, 3, 15, 18}, 2.2);
    p = p.subtracted(rounded({8.5, 5.5, 9, 13}, 1));
    QPainterPath spine = rounded({5, 3, 3.5, 18}, 1.5);
    p = p.united(spine);
    // Tabs of an address book on the right edge.
    for (qreal y : {6.0, 11.0, 16.0}) {
        p = p.united(rounded({19, y, 2.5, 3}, 1));
    }
    QPainterPath head = circle({13, 10}, 2.2);
    QPainterPath shoulders;
    shoulders.moveTo(9.3, 16.5);
    shoulders.cubicTo(9.5, 12.8, 16.5, 12.8, 16.7, 16.5);
    shoulders.closeSubpath();
    p = p.united(head).united(shoulders);
    return fit(p.simplified(), box);
}

QPainterPath person(const QRectF& box)
{
    QPainterPath p = circle({12, 7.5}, 4.3);
    QPainterPath body;
    body.moveTo(3.5, 21.5);
    body.cubicTo(4, 12.5, 20, 12.5, 20.5, 21.5);
    body.closeSubpath();
    return fit(p.united(body).simplified(), box);
}

QPainterPath people(const QRectF& box)
{
    QPainterPath p;
    const auto one = [](qreal cx, qreal scale) {
        QPainterPath head = circle({cx, 8.5}, 3.2 * scale);
        QPainterPath body;
        body.moveTo(cx - 6 * scale, 20.5);
        body.cubicTo(cx - 5.5 * scale, 13, cx + 5.5 * scale, 13, cx + 6 * scale, 20.5);
        body.closeSubpath();
        return head.united(body);
    };
    p = one(5.5, 0.85).united(one(18.5, 0.85));
    // The middle one stands in front: cut a gap around it.
    QPainterPath middle = one(12, 1.05);
    QPainterPathStroker s;
    s.setWidth(2.2);
    p = p.subtracted(s.createStroke(middle).united(middle)).united(middle);
    return fit(p.simplified(), box);
}

QPainterPath clock(const QRectF& box)
{
    QPainterPath ring = circle({12, 12}, 9.5).subtracted(circle({12, 12}, 7.3));
    QPainterPath hands;
    hands.moveTo(12, 7.2);
    hands.lineTo(12, 12.4);
    hands.lineTo(15.6, 14.6);
    return fit(ring.united(stroke(hands, 2.2)).simplified(), box);
}

QPainterPath eyeCrossed(const QRectF& box)
{
    QPainterPath eye;
    eye.moveTo(1.5, 12);
    eye.cubicTo(6, 4.5, 18, 4.5, 22.5, 12);
    eye.cubicTo(18, 19.5, 6, 19.5, 1.5, 12);
    eye.closeSubpath();
    QPainterPath inner;
    inner.moveTo(4.3, 12);
    inner.cubicTo(8, 7, 16, 7, 19.7, 12);
    inner.cubicTo(16, 17, 8, 17, 4.3, 12);
    inner.closeSubpath();
    QPainterPath p = eye.subtracted(inner).united(circle({12, 12}, 3.4));
    QPainterPath bar;
    bar.moveTo(4, 21);
    bar.lineTo(20, 3);
    p = p.subtracted(stroke(bar, 4.6)).united(stroke(bar, 2.2));
    return fit(p.simplified(), box);
}

QPainterPath noEntry(const QRectF& box)
{
    QPainterPath p = circle({12, 12}, 10);
    p = p.subtracted(rounded({5.5, 10.2, 13, 3.6}, 1.2));
    return fit(p, box);
}

QPainterPath hourglass(const QRectF& box)
{
    QPainterPath frame;
    frame.addRoundedRect(5, 2, 14, 2.6, 1, 1);
    frame.addRoundedRect(5, 19.4, 14, 2.6, 1, 1);
    QPainterPath glass;
    glass.moveTo(7, 4.2);
    glass.lineTo(17, 4.2);
    glass.cubicTo(17, 9, 13.5, 10.5, 13.5, 12);
    glass.cubicTo(13.5, 13.5, 17, 15, 17, 19.8);
    glass.lineTo(7, 19.8);
    glass.cubicTo(7, 15, 10.5, 13.5, 10.5, 12);
    glass.cubicTo(10.5, 10.5, 7, 9, 7, 4.2);
    glass.closeSubpath();
    QPainterPath outline = stroke(glass, 1.8);
    QPainterPath sand;
    sand.moveTo(8.6, 19.2);
    sand.lineTo(15.4, 19.2);
    sand.cubicTo(15.2, 17, 12.8, 16, 12, 15.2);
    sand.cubicTo(11.2, 16, 8.8, 17, 8.6, 19.2);
    sand.closeSubpath();
    QPainterPath top;
    top.moveTo(9, 6.5);
    top.lineTo(15, 6.5);
    top.cubicTo(14.5, 8.5, 12.5, 9.5, 12, 10.5);
    top.cubicTo(11.5, 9.5, 9.5, 8.5, 9, 6.5);
    top.closeSubpath();
    return fit(frame.united(outline).united(sand).united(top).simplified(), box);
}

QPainterPath forward(const QRectF& box)
{
    QPainterPath shaft;
    shaft.moveTo(4, 20);
    shaft.lineTo(4, 14);
    shaft.cubicTo(4, 10.5, 6.5, 9, 10, 9);
    shaft.lineTo(17, 9);
    QPainterPath head;
    head.moveTo(14, 3.5);
    head.lineTo(21, 9);
    head.lineTo(14, 14.5);
    head.closeSubpath();
    return fit(stroke(shaft, 3.2).united(head).simplified(), box);
}

QPainterPath redial(const QRectF& box)
{
    QPainterPath arc;
    arc.arcMoveTo(4, 4, 16, 16, 100);
    arc.arcTo(4, 4, 16, 16, 100, 290);
    QPainterPath head;
    head.moveTo(8.5, 1.5);
    head.lineTo(15, 4.6);
    head.lineTo(9.5, 9.5);
    head.closeSubpath();
    return fit(stroke(arc, 2.6, Qt::FlatCap).united(head).simplified(), box);
}

QPainterPath callList(const QRectF& box)
{
    QPainterPath lines;
    for (qreal y : {5.0, 10.5, 16.0}) {
        lines.moveTo(3, y);
        lines.lineTo(y < 12 ? 17.5 : 11, y);
    }
    QPainterPath p = stroke(lines, 2.4);
    QPainterPath arc;
    arc.arcMoveTo(13.5, 13, 8.5, 8.5, 200);
    arc.arcTo(13.5, 13, 8.5, 8.5, 200, -250);
    QPainterPath head;
    head.moveTo(11.8, 15.2);
    head.lineTo(16.2, 17.2);
    head.lineTo(12.2, 20.6);
    head.closeSubpath();
    return fit(p.united(stroke(arc, 2.0, Qt::FlatCap)).united(head).simplified(), box);
}

QPainterPath chevron(const QRectF& box, bool up)
{
    QPainterPath v;
    v.moveTo(6, up ? 15 : 9);
    v.lineTo(12, up ? 9 : 15);
    v.lineTo(18, up ? 15 : 9);
    return fit(stroke(v, 2.6), box);
}

QPainterPath minimise(const QRectF& box)
{
    QPainterPath l;
    l.moveTo(6, 17);
    l.lineTo(18, 17);
    return fit(stroke(l, 2.6), box);
}

QPainterPath cross(const QRectF& box)
{
    QPainterPath l;
    l.moveTo(6.5, 6.5);
    l.lineTo(17.5, 17.5);
    l.moveTo(17.5, 6.5);
    l.lineTo(6.5, 17.5);
    return fit(stroke(l, 2.6), box);
}

QPainterPath ringWaves(const QRectF& box)
{
    QPainterPath arcs;
    arcs.arcMoveTo(4, 4, 16, 16, -30);
    arcs.arcTo(4, 4, 16, 16, -30, 90);
    arcs.arcMoveTo(-2, -2, 28, 28, -30);
    arcs.arcTo(-2, -2, 28, 28, -30, 90);
    return fit(stroke(arcs, 2.4), box);
}

}  // namespace skingen::glyph
