#include "common/Globals.h"

#include <algorithm>
#include <cstdio>

#include "common/FileIo.h"

namespace common {

UsedFolder useAppFolder(const std::filesystem::path& folder)
{
    return UsedFolder{folder, createPath(folder)};
}

bool createPath(const std::filesystem::path& path)
{
    return platform::createPath(path);
}

std::filesystem::path useProgramFolder()
{
    return platform::programFolder();
}

std::filesystem::path dataFilePath(const std::filesystem::path& folder, std::string_view utf8Name)
{
    const std::filesystem::path name(std::u8string(utf8Name.begin(), utf8Name.end()));
    return name.is_absolute() ? name : folder / name;
}

std::string formatCallTime(const CallTime& time, const CallTime& today)
{
    char buf[64];
    if (time.sameDate(today)) {
        std::snprintf(buf, sizeof buf, "dzisiaj,  %02u:%02u:%02u", unsigned{time.hour}, unsigned{time.minute},
                      unsigned{time.second});
    } else {
        std::snprintf(buf, sizeof buf, "%04u-%02u-%02u,  %02u:%02u:%02u", unsigned{time.year},
                      unsigned{time.month}, unsigned{time.day}, unsigned{time.hour}, unsigned{time.minute},
                      unsigned{time.second});
    }
    return buf;
}

std::string formatCallTime(const CallTime& time)
{
    return formatCallTime(time, localNow());
}

bool isAllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string joinName(std::string_view first, std::string_view last, std::string_view extra)
{
    std::string out(first);
    if (!first.empty() && !last.empty()) {
        out += ' ';
    }
    out += last;
    if (!extra.empty()) {
        out += " (";
        out += extra;
        out += ')';
    }
    return out;
}

bool NoPermissionNotice::noPermissionShown()
{
    if (shownAt_ && platform::elapsed(clock_.now(), *shownAt_, kDurationMs)) {
        shownAt_.reset();
    }
    return shownAt_.has_value();
}

std::string logStamp(const CallTime& t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04i-%02i-%02i %02i:%02i:%02i   ", int{t.year}, int{t.month}, int{t.day},
                  int{t.hour}, int{t.minute}, int{t.second});
    return buf;
}

bool logLine(const std::filesystem::path& file, bool stamp, std::string_view text)
{
    std::string line = stamp ? logStamp(localNow()) : std::string();
    line += text;
    line += "\r\n";
    return appendToFile(file, line);
}

}  // namespace common
