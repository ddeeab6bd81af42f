// The call history reader on hostile bytes; what it keeps must save and load again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Historia_rozmow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    data::HistoriaRozmow list([] { return common::CallTime{}; });
    list.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string saved = list.toBytes();
    data::HistoriaRozmow again;
    if (!again.loadBytes(saved) || again.entries() != list.entries()) {
        std::abort();
    }
    if (list.count() > 0) {
        list.addDialled(list.entryFromNewest(0)->number + "1", {});
    }
    list.setVisibleRows(2);
    while (list.moveDown()) {
    }
    return 0;
}
