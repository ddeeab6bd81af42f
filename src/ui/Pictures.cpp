#include "ui/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Bmp.h"

namespace ui {

QImage readBmp(const QString& path)
{
    const common::BmpResult result = common::loadBmp(QFile::encodeName(path).toStdString());
    if (!result.ok()) {
        return {};
    }
    const common::BmpImage& picture = result.image;
    const QImage view(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                      QImage::Format_RGBA8888);
    return view.copy();  // detached from the reader's buffer
}

QImage trayPicture(const QString& dataFolder, int state)
{
    const int picture = state == 6 ? 1 : state;
    return readBmp(QDir(dataFolder).filePath(QStringLiteral("images/tray_%1.bmp").arg(picture)));
}

QImage loginPicture(const QString& dataFolder)
{
    return readBmp(QDir(dataFolder).filePath(QStringLiteral("images/login.bmp")));
}

QIcon applicationIcon(const QString& dataFolder)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const QString& base : {QDir(dataFolder).filePath(QStringLiteral("icons")),
                                    QDir(dataFolder).filePath(QStringLiteral("../icons"))}) {
            const QString file = QStringLiteral("%1/hicolor/%2x%2/apps/rovizov.png").arg(base).arg(size);
            if (QFileInfo::exists(file)) {
                icon.addFile(file, QSize(size, size));
                break;
            }
        }
    }
    if (icon.isNull()) {
        icon = QIcon::fromTheme(QStringLiteral("rovizov"));
    }
    return icon;
}

}  // namespace ui
