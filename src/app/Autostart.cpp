#include "app/Autostart.h"

#include <system_error>

#include "common/FileIo.h"

namespace app::autostart {

namespace {

constexpr std::size_t kMaxEntrySize = 64 * 1024;
// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters escaped by a backslash inside quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string quoteArgument(const std::string& arg)
{
    std::string out;
    const bool quote = arg.find_first_of(kReserved) != std::string::npos;
    if (quote) {
        out += '"';
    }
    for (char c : arg) {
        if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
        if (c == '%') {
            out += '%';  // a lone '%' would be a field code
        }
    }
    if (quote) {
        out += '"';
    }
    return out;
}

// The program an Exec value runs: its first argument without quotes and escapes.
std::string firstArgument(std::string_view exec)
{
    std::string out;
    std::size_t i = 0;
    if (!exec.empty() && exec[0] == '"') {
        for (i = 1; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) {
                ++i;
            }
            out += exec[i];
        }
    } else {
        for (; i < exec.size() && exec[i] != ' '; ++i) {
            out += exec[i];
        }
    }
    std::string unpercent;
    for (std::size_t k = 0; k < out.size(); ++k) {
        unpercent += out[k];
        if (out[k] == '%' && k + 1 < out.size() && out[k + 1] == '%') {
            ++k;
        }
    }
    return unpercent;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return s;
}

struct EntryKeys {
    std::optional<std::string> exec;
    bool switchedOff = false;
};

// The keys of the "[Desktop Entry]" group that decide whether the entry runs.
EntryKeys readKeys(std::string_view entry)
{
    EntryKeys keys;
    bool inGroup = false;
    while (!entry.empty()) {
        const std::size_t end = entry.find('\n');
        const std::string_view line = trim(entry.substr(0, end));
        entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inGroup || eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string value = unescapeValue(trim(line.substr(eq + 1)));
        if (key == "Exec") {
            keys.exec = value;
        } else if ((key == "Hidden" && value == "true") ||
                   (key == "X-GNOME-Autostart-enabled" && value == "false")) {
            keys.switchedOff = true;
        }
    }
    return keys;
}

}  // namespace

// A desktop file's string escapes: backslash, and the control characters it names.
std::string escapeValue(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string unescapeValue(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                out += text[i];
        }
    }
    return out;
}

std::filesystem::path entryPath(const std::filesystem::path& configFolder)
{
    return configFolder / "autostart" / std::string(kFileName);
}

std::string execValue(const std::string& program)
{
    return escapeValue(quoteArgument(program) + " /h");
}

std::string entryText(const std::string& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Rovizov\n"
           "Comment=Telefon Rovizov w obszarze powiadomień od początku sesji\n"
           "Exec=" +
           execValue(program) +
           "\n"
           "Icon=rovizov\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool entryStarts(std::string_view entry, const std::string& program)
{
    const EntryKeys keys = readKeys(entry);
    return keys.exec && !keys.switchedOff && firstArgument(*keys.exec) == program;
}

std::optional<bool> read(const std::filesystem::path& configFolder, const std::string& program)
{
    const common::ReadResult file = common::readFile(entryPath(configFolder), kMaxEntrySize);
    if (file.status == common::ReadStatus::Missing) {
        return false;
    }
    if (!file.ok()) {
        return std::nullopt;
    }
    return entryStarts(file.data, program);
}

bool write(const std::filesystem::path& configFolder, const std::string& program)
{
    std::error_code ec;
    std::filesystem::create_directories(entryPath(configFolder).parent_path(), ec);
    return common::writeFileAtomic(entryPath(configFolder), entryText(program));
}

bool remove(const std::filesystem::path& configFolder)
{
    std::error_code ec;
    std::filesystem::remove(entryPath(configFolder), ec);
    return !ec;
}

}  // namespace app::autostart
