#include "RingTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/TaggedFile.h"

namespace skingen {

namespace {

constexpr double kSeconds = 2.0;
constexpr double kNoteSeconds = 0.34;
constexpr double kPeak = 0.42;

struct Note {
    double start;
    double frequency;
};

// A5 and E5 in turn, in two bursts.
constexpr Note kNotes[] = {
    {0.00, 880.0}, {0.15, 659.26}, {0.30, 880.0}, {0.45, 659.26},
    {0.90, 880.0}, {1.05, 659.26}, {1.20, 880.0}, {1.35, 659.26},
};

// A struck tone: a quick rise, then a decay, with a few soft overtones; it fades to nothing
// before its time is up so that nothing clicks.
double tone(double t, double f)
{
    if (t < 0 || t >= kNoteSeconds) {
        return 0;
    }
    const double attack = std::min(1.0, t / 0.006);
    const double decay = std::exp(-t / 0.11);
    const double tail = std::min(1.0, (kNoteSeconds - t) / 0.04);
    const double w = 2 * std::numbers::pi * f * t;
    const double wave = std::sin(w) + 0.28 * std::sin(2 * w) + 0.08 * std::sin(3 * w);
    return attack * decay * tail * wave / 1.36;
}

}  // namespace

std::vector<std::int16_t> ringSamples()
{
    const auto count = static_cast<std::size_t>(kSeconds * kRingSampleRate);
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRingSampleRate;
        double v = 0;
        for (const Note& n : kNotes) {
            v += tone(t - n.start, n.frequency);
        }
        v = std::clamp(v * kPeak, -1.0, 1.0);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return out;
}

std::string wavFile(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    common::putLe32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    common::putLe32(out, 16);
    common::putLe16(out, 1);  // PCM
    common::putLe16(out, 1);  // mono
    common::putLe32(out, static_cast<std::uint32_t>(sampleRate));
    common::putLe32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    common::putLe16(out, 2);   // bytes per frame
    common::putLe16(out, 16);  // bits per sample
    out += "data";
    common::putLe32(out, dataBytes);
    for (std::int16_t s : samples) {
        common::putLe16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace skingen
