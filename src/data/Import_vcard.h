#pragma once
// Contacts from vCard files (.vcf, versions 3.0 and 4.0 as address books and phones
// export them): names, organisation, e-mail and telephone numbers with their types.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

struct ImportVcard {
    struct Result {
        int cards = 0;     // cards in the file
        int imported = 0;  // cards that gave a contact (duplicates in the list included)
    };

    // The cards of a vCard text (UTF-8; a text that is not valid UTF-8 is taken as
    // Windows-1250). Names from N (family; given), or split from FN when N has none;
    // company from ORG's first part; the first EMAIL; up to 15 TEL values, typed
    // "Komórkowy" (cell), "Fax" (fax), "Praca" (work), "Dom" (home), "Inny" (pager) or
    // "Rovizov" (anything else), as the other imports type them. Only cards with a name
    // and a number are returned; *cardCount (when given) grows by every card begun.
    static std::vector<Kontakt> parse(std::string_view text, int* cardCount = nullptr);

    // Adds the file's contacts to the import list; nothing when it cannot be read.
    static std::optional<Result> importInto(const std::filesystem::path& path, KsiazkaTel& importList);
};

}  // namespace data
