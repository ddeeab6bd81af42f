#pragma once
// The folder holding the program's pictures and sounds: beside the executable (the build
// tree, a portable copy), else the installed share/rovizov.
#include <QString>

namespace ui {

// The first of `candidates` holding an "images" folder; the last candidate when none does.
QString pickDataFolder(const QStringList& candidates);
QString dataFolder();

}  // namespace ui
