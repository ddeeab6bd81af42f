#include "app/RingFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/TaggedFile.h"

namespace app {
namespace {

std::string chunk(std::string_view id, const std::string& body)
{
    std::string out(id);
    common::putLe32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

std::string format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    std::string f;
    common::putLe16(f, tag);
    common::putLe16(f, channels);
    common::putLe32(f, rate);
    common::putLe32(f, rate * channels * bits / 8);
    common::putLe16(f, static_cast<std::uint16_t>(channels * bits / 8));
    common::putLe16(f, bits);
    return f;
}

std::string extensible(std::uint16_t subFormat, std::uint16_t bits)
{
    std::string f = format(0xFFFE, 2, 44100, bits);
    common::putLe16(f, 22);
    common::putLe16(f, bits);
    common::putLe32(f, 3);
    common::putLe16(f, subFormat);
    f += std::string(14, '\x01');  // the rest of the sub-format's GUID
    return f;
}

std::string wave(const std::string& chunks)
{
    std::string out = "RIFF";
    common::putLe32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    return out + "WAVE" + chunks;
}

const std::string kSamples(64, '\x10');

TEST(RingFile, PlayableWaveFiles)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool playable;
    };
    const std::vector<Case> cases = {
        {"16-bit PCM", wave(chunk("fmt ", format(1, 1, 8000, 16)) + chunk("data", kSamples)), true},
        {"8-bit stereo", wave(chunk("fmt ", format(1, 2, 22050, 8)) + chunk("data", kSamples)), true},
        {"32-bit float", wave(chunk("fmt ", format(3, 1, 48000, 32)) + chunk("data", kSamples)), true},
        {"extensible PCM", wave(chunk("fmt ", extensible(1, 16)) + chunk("data", kSamples)), true},
        {"a list chunk, odd-sized, before the data",
         wave(chunk("fmt ", format(1, 1, 8000, 16)) + chunk("LIST", "abc") + chunk("data", kSamples)), true},
        {"data cut short",
         wave(chunk("fmt ", format(1, 1, 8000, 16)) + chunk("data", kSamples)).substr(0, 60), true},
        {"24-bit PCM", wave(chunk("fmt ", format(1, 1, 8000, 24)) + chunk("data", kSamples)), false},
        {"compressed", wave(chunk("fmt ", format(2, 1, 8000, 4)) + chunk("data", kSamples)), false},
        {"extensible of another kind", wave(chunk("fmt ", extensible(2, 16)) + chunk("data", kSamples)),
         false},
        {"no channels", wave(chunk("fmt ", format(1, 0, 8000, 16)) + chunk("data", kSamples)), false},
        {"no data", wave(chunk("fmt ", format(1, 1, 8000, 16))), false},
        {"empty data", wave(chunk("fmt ", format(1, 1, 8000, 16)) + chunk("data", "")), false},
        {"data before its format", wave(chunk("data", kSamples) + chunk("fmt ", format(1, 1, 8000, 16))),
         false},
        {"format chunk too short",
         wave(chunk("fmt ", format(1, 1, 8000, 16).substr(0, 12)) + chunk("data", kSamples)), false},
        {"a chunk longer than the file", wave(chunk("fmt ", format(1, 1, 8000, 16)) + "LIST\xFF\xFF\xFF\xFF"),
         false},
        {"not a wave", "ID3\x03\x00" + std::string(100, 'x'), false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ringFilePlayable(c.bytes), c.playable) << c.what;
    }
}

}  // namespace
}  // namespace app
