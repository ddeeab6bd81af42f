#pragma once
// Whether a ring file can be played: the sound player takes RIFF WAVE files of integer PCM
// (8, 16 or 32 bits) or 32-bit float samples. The check reads only the header chunks, so it is
// given the file's first bytes (kRingHeaderBytes are enough for any ordinary file); whatever
// the bytes, it reads nothing outside them.
#include <cstddef>
#include <string_view>

namespace app {

inline constexpr std::size_t kRingHeaderBytes = 64 * 1024;

bool ringFilePlayable(std::string_view head);

}  // namespace app
