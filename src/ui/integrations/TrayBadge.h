#pragma once
// The count of unseen missed calls drawn on the notification-area picture: a red disc with
// the white number in the picture's top-right corner ("9+" past nine).
#include <QIcon>
#include <QImage>

namespace ui {

// `base` with the count on every size it has; `base` itself for a count of 0 or less.
QIcon badgedIcon(const QIcon& base, int count);
// One picture with the count on it.
QImage badgedImage(const QImage& base, int count);

}  // namespace ui
