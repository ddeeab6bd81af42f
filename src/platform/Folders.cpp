#include "platform/Folders.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
// windows.h must come first.
#include <windows.h>

#include <shlobj.h>
#endif

namespace platform {

namespace {

std::filesystem::path userDataRoot()
{
#ifdef _WIN32
    wchar_t buf[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, buf) == S_OK) {
        return std::filesystem::path(buf);
    }
    return std::filesystem::path(".");
#else
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') {  // the XDG rules ignore a relative value
        return std::filesystem::path(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share";
    }
    return std::filesystem::path(".");
#endif
}

}  // namespace

std::filesystem::path appFolderPath()
{
    return userDataRoot() / "VKL System" / "Rovizov";
}

bool createPath(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::filesystem::path sofar;
    for (const auto& part : path) {
        sofar /= part;
        if (part == sofar.root_path() || part == sofar.root_name() || part.empty()) {
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(sofar, ec)) {
            continue;
        }
        if (!std::filesystem::create_directory(sofar, ec) && !std::filesystem::is_directory(sofar, ec)) {
            return false;
        }
    }
    return true;
}

std::filesystem::path programFolder()
{
    std::error_code ec;
#ifdef _WIN32
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        return std::filesystem::path(std::wstring(buf, n)).parent_path();
    }
#else
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return exe.parent_path();
    }
#endif
    return std::filesystem::current_path(ec);
}

}  // namespace platform
