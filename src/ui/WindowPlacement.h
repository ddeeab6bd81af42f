#pragma once
// Where the main window opens: the position it had when the program last ended, kept in the
// desktop's settings ("Left" and "Top"), moved back onto a screen when the screens changed
// since.
#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

class QSettings;

namespace ui {

// `frame` as it would open; `screens` the screens' available areas, the first the primary.
// The position stays when the window lies wholly on a screen; otherwise the window is moved
// inside the screen it overlaps most (the primary when it overlaps none), as far as it fits.
QPoint keepOnScreens(const QRect& frame, const QList<QRect>& screens);

std::optional<QPoint> loadPosition(QSettings& settings);
void savePosition(QSettings& settings, const QPoint& position);

}  // namespace ui
