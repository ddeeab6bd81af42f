#pragma once
// The import window's list of collected contacts (a private KsiazkaTel) and what
// "Dodaj kontakty" does with it.
#include <string_view>

namespace data {

class KsiazkaTel;

struct ImportLista {
    static constexpr std::string_view kNothingCaption = "Importowanie";
    static constexpr std::string_view kNothing = "Nie importowano żadnej pozycji";

    // Adds every entry of the import list's view to `book` in order, duplicates skipped
    // silently; returns how many were added. The caller then saves the book (an empty
    // import list is the caller's message, kNothing).
    static int addAll(const KsiazkaTel& importList, KsiazkaTel& book);
};

}  // namespace data
