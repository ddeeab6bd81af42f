#pragma once
// Whether the desktop blends translucent windows, and the face's shape for one that does not.
#include <QImage>
#include <QRegion>

namespace ui {

// False on an X11 desktop without a compositing manager, where a translucent window's
// transparent parts would show black; everywhere else true.
bool desktopComposites();

// The pixels of a frame with alpha 128 or more, in face pixels (a double-density frame is
// sampled at every second pixel).
QRegion opaqueRegion(const QImage& frame);

}  // namespace ui
