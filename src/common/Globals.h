#pragma once
// Small helpers shared by the data files and the windows: where the user's files live, how a
// call's time is shown, short name texts, the no-permission notice and the debug log line.
// Files are always opened by explicit path; nothing here changes the current directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/CallTime.h"
#include "platform/Clock.h"
#include "platform/Folders.h"

namespace common {

struct UsedFolder {
    std::filesystem::path path;
    bool ok = false;  // false when a folder along the path could not be created
};

// The application folder, created with every missing parent. A failure is only reported:
// the callers go on and let the following file open fail.
UsedFolder useAppFolder(const std::filesystem::path& folder = platform::appFolderPath());

// Creates every missing folder along `path`; true when all of them exist afterwards.
// Folders that already exist are left alone.
bool createPath(const std::filesystem::path& path);

// The folder of the program itself, where images/ and the manual lie.
std::filesystem::path useProgramFolder();

// A data file name from the configuration: an absolute name is used as it is, a relative one
// (the defaults) lies in `folder`.
std::filesystem::path dataFilePath(const std::filesystem::path& folder, std::string_view utf8Name);

// "dzisiaj,  08:05:09" for a call on `today`'s date, "2023-04-01,  08:05:09" otherwise.
std::string formatCallTime(const CallTime& time, const CallTime& today);
// The same against the local date of now.
std::string formatCallTime(const CallTime& time);

// True when every character is a digit 0..9; true for the empty text.
bool isAllDigits(std::string_view text);

// `first`, a blank when both names are non-empty, `last`, then " (extra)" when `extra` is
// non-empty.
std::string joinName(std::string_view first, std::string_view last, std::string_view extra);

// The notice shown on the phone's display for 3000 ms when the exchange has not granted the
// user a function.
class NoPermissionNotice {
public:
    static constexpr std::uint32_t kDurationMs = 3000;
    static constexpr std::string_view kText = "Nie posiadasz uprawnien aby korzystac z tej funkcji.";

    explicit NoPermissionNotice(const platform::Clock& clock) : clock_(clock) {}

    // Starts (or restarts) the 3000 ms.
    void showNoPermission() { shownAt_ = clock_.now(); }
    // True while the notice lasts; forgets it once the time has passed.
    bool noPermissionShown();

private:
    const platform::Clock& clock_;
    std::optional<platform::Tick> shownAt_;
};

// The stamp put in front of a debug log line: "2024-03-05 08:05:09   " (three blanks).
std::string logStamp(const CallTime& time);

// Appends one line to the debug log `file`: the local-time stamp when `stamp` is set, then
// `text` as it is (raw frame bytes stay raw), then CR LF. False when the file cannot be
// written.
bool logLine(const std::filesystem::path& file, bool stamp, std::string_view text);

}  // namespace common
