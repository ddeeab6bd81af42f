#pragma once
// The import window's list of collected contacts (a private KsiazkaTel) and what
// "Dodaj kontakty" does with it.
#include <string>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

struct ImportLista {
    static constexpr std::string_view kNothingCaption = "Importowanie";
    static constexpr std::string_view kNothing = "Nie importowano żadnej pozycji";

    // Adds every entry of the import list's view to `book` in order, duplicates skipped
    // silently; returns how many were added. The caller then saves the book (an empty
    // import list is the caller's message, kNothing).
    static int addAll(const KsiazkaTel& importList, KsiazkaTel& book);

    // The grid: the row number, last name, first name, company, e-mail, then each of the
    // fifteen number slots' description and number.
    static constexpr int kColumns = 5 + 2 * static_cast<int>(Kontakt::kMaxNumbers);
    static std::string columnTitle(int column);
    static std::string cellText(const Kontakt& contact, int column);
};

}  // namespace data
