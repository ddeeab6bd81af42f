#include "app/RingFile.h"

#include <cstdint>

#include "common/TaggedFile.h"

namespace app {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kSubFormatAt = 24;  // in an extensible format chunk

bool formatPlayable(std::string_view fmt)
{
    if (fmt.size() < kFormatSize) {
        return false;
    }
    std::uint16_t tag = common::getLe16(fmt.data());
    const std::uint16_t channels = common::getLe16(fmt.data() + 2);
    const std::uint32_t rate = common::getLe32(fmt.data() + 4);
    const std::uint16_t bits = common::getLe16(fmt.data() + 14);
    if (tag == kExtensible) {
        if (fmt.size() < kSubFormatAt + 2) {
            return false;
        }
        tag = common::getLe16(fmt.data() + kSubFormatAt);
    }
    if (channels == 0 || rate == 0) {
        return false;
    }
    if (tag == kPcm) {
        return bits == 8 || bits == 16 || bits == 32;
    }
    return tag == kFloat && bits == 32;
}

}  // namespace

bool ringFilePlayable(std::string_view head)
{
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        return false;
    }
    bool formatOk = false;
    std::size_t pos = 12;
    while (head.size() - pos >= kChunkHeader) {
        const std::string_view id = head.substr(pos, 4);
        const std::uint32_t size = common::getLe32(head.data() + pos + 4);
        pos += kChunkHeader;
        if (id == "fmt ") {
            formatOk = formatPlayable(head.substr(pos, size));
            if (!formatOk) {
                return false;
            }
        } else if (id == "data") {
            // The samples follow; a file cut inside them still plays what is there.
            return formatOk && size > 0 && head.size() > pos;
        }
        // Chunks are padded to an even size.
        const std::uint64_t next = static_cast<std::uint64_t>(pos) + size + (size & 1u);
        if (next > head.size()) {
            return false;
        }
        pos = static_cast<std::size_t>(next);
    }
    return false;
}

}  // namespace app
