#pragma once
// Contacts from vCard files (.vcf, versions 2.1, 3.0 and 4.0 as address books and phones
// export them): names, organisation, e-mail and telephone numbers with their types.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Import_text.h"
#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

struct ImportVcard {
    struct Result {
        int cards = 0;     // cards in the file
        int imported = 0;  // cards that gave a contact (duplicates in the list included)
    };

    // The cards of a vCard file's text as decodeImportText gives it. Names from N (family;
    // given), or split from FN when N has none; company from ORG's first part; the first
    // EMAIL; up to 15 TEL values, typed "Komórkowy" (cell), "Fax" (fax), "Praca" (work),
    // "Dom" (home), "Inny" (pager, other) or "Rovizov" (anything else), as the other imports type
    // them. Values in quoted-printable (with soft line breaks) and with a declared CHARSET
    // are decoded; otherwise a value is UTF-8, or Windows-1250 in an 8-bit file. Each card
    // with a name and a number goes to `sink` as it is read; returns the cards begun.
    static int read(const ImportText& text, const std::function<void(Kontakt&&)>& sink);

    // The contacts of a file's bytes (see read).
    static std::vector<Kontakt> parse(std::string_view bytes, int* cardCount = nullptr);

    // Adds the file's contacts to the import list; nothing when it cannot be read or is in an
    // encoding not supported (UTF-32).
    static std::optional<Result> importInto(const std::filesystem::path& path, KsiazkaTel& importList);
};

}  // namespace data
