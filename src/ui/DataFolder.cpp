#include "ui/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ui {

QString pickDataFolder(const QStringList& candidates)
{
    for (const QString& c : candidates) {
        if (QFileInfo(QDir(c).filePath(QStringLiteral("images"))).isDir()) {
            return c;
        }
    }
    return candidates.isEmpty() ? QString() : candidates.back();
}

QString dataFolder()
{
    return pickDataFolder({QCoreApplication::applicationDirPath(), QStringLiteral(ROVIZOV_INSTALL_DATADIR)});
}

}  // namespace ui
