// The notes reader on hostile bytes; what it keeps must save and load again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Notatki.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    data::Notatki notes;
    notes.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string saved = notes.toBytes();
    data::Notatki again;
    if (!again.loadBytes(saved) || again.snapshot() != notes.snapshot()) {
        std::abort();
    }
    for (const data::Notatka& n : notes.snapshot()) {
        if (!notes.exists(n.localKey, n.globalKey, n.isGlobal) && (n.localKey != 0 || n.globalKey != 0)) {
            std::abort();
        }
    }
    return 0;
}
