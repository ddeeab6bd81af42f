#pragma once
// A line per shell event on stderr ("login-window shown", "tray 1 ...", "synchronised"), for
// the smoke test and the start-up benchmark. Off unless ROVIZOV_TRACE is set in the
// environment; nothing else reads it.
#include <string_view>

namespace ui {

bool traceOn();
void trace(std::string_view line);

}  // namespace ui
