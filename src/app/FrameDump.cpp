#include "app/FrameDump.h"

#include <cstdio>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "common/Globals.h"

namespace app {

std::array<std::string, 3> frameDumpLines(std::string_view bytes, bool utf8)
{
    std::array<std::string, 3> lines;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            lines[0] += "?? ";
            continue;
        }
        lines[0] += ' ';
        lines[0] += utf8 ? common::cp1250::toUtf8(std::string_view(&c, 1)) : std::string(1, c);
        lines[0] += ' ';
    }
    for (char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
        lines[1] += hex;
    }
    return lines;
}

bool FrameDump::useFile(const std::filesystem::path& file)
{
    file_ = file;
    return common::writeFileAtomic(file_, {});
}

void FrameDump::dump(std::string_view bytes)
{
    if (window_) {
        const std::array<std::string, 3> lines = frameDumpLines(bytes, true);
        view_.appendDebugLines({lines.begin(), lines.end()});
        return;
    }
    if (file_.empty()) {
        return;
    }
    // The stamp on the first line tells when the frame went by.
    const std::array<std::string, 3> lines = frameDumpLines(bytes, false);
    common::logLine(file_, true, lines[0]);
    common::logLine(file_, false, lines[1]);
    common::logLine(file_, false, lines[2]);
}

}  // namespace app
