#pragma once
// The face for screen readers: the window is one drawn picture, so its keys, lamps and icons
// are offered as accessible children with their names, places and a press action, and the
// display's text is the window's description.
class QAccessibleInterface;
class QObject;
class QString;

namespace ui {

// The accessibility factory for FaceWindow (installed by the window itself).
QAccessibleInterface* faceAccessibleFactory(const QString& className, QObject* object);

}  // namespace ui
