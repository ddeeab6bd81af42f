// The vCard reader on hostile bytes, whatever encoding they claim: every contact it returns
// fits the phone book and holds UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/Utf8.h"
#include "data/Import_vcard.h"
#include "data/Tagged_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const data::Kontakt& c :
         data::ImportVcard::parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (c.numbers.empty() || c.numbers.size() > data::Kontakt::kMaxNumbers ||
            common::utf8::charCount(c.lastName) > data::Kontakt::kLastNameMax ||
            (c.firstName.empty() && c.lastName.empty()) ||
            !data::isValidUtf8(c.firstName + c.lastName + c.company)) {
            std::abort();
        }
    }
    return 0;
}
