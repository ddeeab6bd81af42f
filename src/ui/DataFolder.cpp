#include "ui/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui {

QStringList dataFolderCandidates(const QString& programFolder)
{
    return {programFolder,
            QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ROVIZOV_DATADIR_FROM_BINDIR)))};
}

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
    return pickDataFolder(dataFolderCandidates(QCoreApplication::applicationDirPath()));
}

}  // namespace ui
