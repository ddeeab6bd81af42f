#pragma once
// Starting the telephone with the desktop session: an XDG autostart entry
// "<config>/autostart/rovizov.desktop" whose command is the program's full path and " /h", so
// that it starts hidden in the notification area. The entry counts as ours when its command
// runs the same program and the desktop has not switched it off.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app::autostart {

inline constexpr std::string_view kFileName = "rovizov.desktop";

// The entry's file in the autostart folder of `configFolder` ($XDG_CONFIG_HOME).
std::filesystem::path entryPath(const std::filesystem::path& configFolder);

// The command line "<program> /h" as a desktop entry's Exec value: the path quoted where it
// needs it, '%' doubled, and backslashes escaped for the file.
std::string execValue(const std::string& program);
// A desktop file's string escapes (backslash, and the control characters it names), which the
// program's other small text files use too.
std::string escapeValue(std::string_view text);
std::string unescapeValue(std::string_view text);
std::string entryText(const std::string& program);
// True when `entry` (a desktop file's text) starts `program` and is not hidden or disabled.
bool entryStarts(std::string_view entry, const std::string& program);

// Whether the entry starts `program`; nothing when the folder cannot be read (the caller
// keeps what it showed before).
std::optional<bool> read(const std::filesystem::path& configFolder, const std::string& program);
// Writes the entry (creating the folder) or removes it. False when that failed.
bool write(const std::filesystem::path& configFolder, const std::string& program);
bool remove(const std::filesystem::path& configFolder);

}  // namespace app::autostart
