// The face's picture reader: whatever the bytes, decoding never reads outside them, and a
// picture it accepts has exactly the pixels its size promises and survives being written
// and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const common::BmpResult r =
        common::decodeBmp(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok()) {
        return 0;
    }
    const common::BmpImage& img = r.image;
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
        std::abort();
    }
    const common::BmpResult again =
        common::decodeBmp(common::encodeBmp(img.width, img.height, img.rgba.data()));
    if (!again.ok() || again.image.rgba != img.rgba) {
        std::abort();
    }
    return 0;
}
