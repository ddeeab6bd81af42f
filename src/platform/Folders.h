#pragma once
// Where the user's files live and where the program itself lies. Files are always opened
// by explicit path: the process's current directory is never changed, because the global
// phone book worker thread shares the process.
#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/VKL System/Rovizov/ (default ~/.local/share/...); on Windows the roaming
// application-data folder followed by VKL System\Rovizov\. Not created here.
std::filesystem::path appFolderPath();

// Creates `path` and every missing parent. False when a folder cannot be created
// (the parents created so far stay).
bool createPath(const std::filesystem::path& path);

// The folder of the running executable (where images/ and the manual lie).
std::filesystem::path programFolder();

}  // namespace platform
