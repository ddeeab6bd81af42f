#pragma once
// The shell's own pictures: the notification-area icon by state (tray_0.bmp .. tray_7.bmp),
// the login page's picture (login.bmp) and the application icon, read from the data folder.
// A picture that cannot be read is a null image; the tray then shows the application icon.
#include <QIcon>
#include <QImage>
#include <QString>

namespace ui {

// A 32-bit BMP file as an image; null when it cannot be read.
QImage readBmp(const QString& path);

// Picture `state` 0..7 of the notification-area icon (6 looks like 1).
QImage trayPicture(const QString& dataFolder, int state);
QImage loginPicture(const QString& dataFolder);
// The application icon in every size found under <data>/../icons or beside the program.
QIcon applicationIcon(const QString& dataFolder);

}  // namespace ui
