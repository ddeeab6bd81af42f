#pragma once
// The default ring: a short two-tone chime twice, then quiet, about two seconds in all, so
// that it loops without a click. 16-bit mono PCM in a WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

inline constexpr int kRingSampleRate = 22050;

std::vector<std::int16_t> ringSamples();
std::string wavFile(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace skingen
