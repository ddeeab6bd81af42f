// The ring file check reads a header the user chose: whatever the bytes, it reads nothing
// outside them, and a file it accepts stays accepted with its samples cut off.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/RingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!app::ringFilePlayable(bytes)) {
        return 0;
    }
    // The data chunk's header and at least one sample byte were there: a prefix that still
    // holds them is accepted too.
    const std::size_t at = bytes.rfind("data");
    if (at == std::string_view::npos || !app::ringFilePlayable(bytes.substr(0, at + 9))) {
        std::abort();
    }
    return 0;
}
