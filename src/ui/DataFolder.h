#pragma once
// The folder holding the program's pictures and sounds: beside the executable (the build
// tree, a portable copy), else the installed data folder found from the executable's own
// folder, so that the program finds its own data whatever prefix it was installed under.
#include <QString>
#include <QStringList>

namespace ui {

// Where to look, in order, for a program lying in `programFolder`.
QStringList dataFolderCandidates(const QString& programFolder);
// The first of `candidates` holding an "images" folder; the last candidate when none does
// (the installed one, which the missing-pictures message then names).
QString pickDataFolder(const QStringList& candidates);
QString dataFolder();

}  // namespace ui
