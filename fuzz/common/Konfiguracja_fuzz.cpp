// The per-exchange configuration file: whatever the bytes, reading never leaves the input,
// and whatever was read saves to a file that reads back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/Konfiguracja.h"

namespace {

data::Konfiguracja& config()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "rovizov-fuzz-konfiguracja";
        std::filesystem::create_directories(p);
        return p;
    }();
    static data::Konfiguracja k(folder);
    return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    data::Konfiguracja& k = config();
    k.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string saved = k.toBytes();
    if (!k.loadBytes(saved) || k.toBytes() != saved) {
        std::abort();
    }
    return 0;
}
