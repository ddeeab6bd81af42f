#pragma once
// "rovizov --dial-selection": the text selected anywhere on the desktop (the X11 primary
// selection, else the clipboard) goes to the running telephone, which pastes it as a number
// on its display. This start never becomes a telephone itself: without a running copy it says
// so (on stderr and, where the desktop has a notification service, as a notification) and
// ends with a non-zero code.
#include <QString>

namespace ui {

// What goes over the hand-over: every control character (line breaks, tabs) becomes a blank,
// so the text is one line and a paste reads the same number from it.
QString selectionLine(const QString& selected);

// The whole start: 0 when the running copy took the text; 1 when there is no running copy,
// nothing is selected or the copy did not answer; 2 when it refused the text.
int dialSelection(int argc, char** argv, const QString& runtimeFolder);

}  // namespace ui
