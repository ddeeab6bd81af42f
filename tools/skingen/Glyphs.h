#pragma once
// The small symbols of the face (key legends, status icons, tray pictures), drawn as paths in
// a box so that every size comes out sharp.
#include <QPainterPath>
#include <QRectF>

namespace skingen::glyph {

// A telephone receiver, earpiece at the top left; `hungUp` turns it to lie flat, mouthpiece
// down, as on the key that ends a call.
QPainterPath handset(const QRectF& box, bool hungUp = false);
QPainterPath book(const QRectF& box);        // an open address book
QPainterPath person(const QRectF& box);      // head and shoulders
QPainterPath people(const QRectF& box);      // three people: a conference
QPainterPath clock(const QRectF& box);       // a clock face with hands
QPainterPath eyeCrossed(const QRectF& box);  // an eye struck through: number hidden
QPainterPath noEntry(const QRectF& box);     // a disc with a bar: do not disturb
QPainterPath hourglass(const QRectF& box);   // waiting in a queue
QPainterPath forward(const QRectF& box);     // a bent arrow: redirected
QPainterPath redial(const QRectF& box);      // a circular arrow
QPainterPath callList(const QRectF& box);    // lines of a list with a circular arrow
QPainterPath chevron(const QRectF& box, bool up);
QPainterPath minimise(const QRectF& box);
QPainterPath cross(const QRectF& box);
QPainterPath ringWaves(const QRectF& box);  // two arcs, as sound leaving a receiver

}  // namespace skingen::glyph
