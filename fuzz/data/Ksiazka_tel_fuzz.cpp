// The phone book reader on hostile bytes; whatever it keeps must save and load again
// unchanged, and the lookups must stay inside the list.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Ksiazka_tel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    data::KsiazkaTel book;
    book.loadBytes(bytes);
    const std::string saved = book.toBytes();
    data::KsiazkaTel again;
    if (!again.loadBytes(saved) || again.toBytes() != saved || again.count() != book.count()) {
        std::abort();
    }
    const int n = book.count();
    for (int row = 0; row < n && row < 8; ++row) {
        const data::Kontakt c = *book.viewEntry(row);
        const std::string number(c.number(0));
        const int found = book.findByNumber(number, nullptr, false);
        if (!number.empty() && (found < 0 || found > row)) {
            std::abort();
        }
        (void)book.contactLabel("0" + number, true);
        (void)book.findLastNamePrefix(c.lastName.substr(0, 3));
    }
    book.filter(bytes.substr(0, 4));
    book.setSortMode(3);
    book.setSortMode(3);
    book.removeEntry(0);
    return 0;
}
