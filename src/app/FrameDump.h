#pragma once
// The raw PBX traffic for whoever services the exchange: with "/debug" every frame sent or
// received goes to the debug window, with "/filedebug" to "filedebug.txt" in the application
// folder. A frame is shown as two lines, its characters and its bytes in hexadecimal, and an
// empty line after them.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/View.h"

namespace app {

// The three lines of one frame: " %c " per printable byte ("?? " below 0x20), "%02X " per
// byte, and the empty line. Bytes from 0x80 on stay Windows-1250 unless `utf8` is set.
std::array<std::string, 3> frameDumpLines(std::string_view bytes, bool utf8);

class FrameDump {
public:
    static constexpr std::string_view kFileName = "filedebug.txt";

    explicit FrameDump(View& view) : view_(view) {}

    // "/debug": frames go to the debug window.
    void useWindow() { window_ = true; }
    // "/filedebug": frames go to `file`, which starts empty. False when it cannot be written.
    bool useFile(const std::filesystem::path& file);
    bool on() const { return window_ || !file_.empty(); }

    void dump(std::string_view bytes);

private:
    View& view_;
    bool window_ = false;
    std::filesystem::path file_;
};

}  // namespace app
