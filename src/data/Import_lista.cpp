#include "data/Import_lista.h"

#include "data/Ksiazka_tel.h"

namespace data {

int ImportLista::addAll(const KsiazkaTel& importList, KsiazkaTel& book)
{
    // The import list belongs to the import window alone; holding it, then the book, is
    // the only order in which both locks are taken.
    const auto listLock = importList.hold();
    const auto bookLock = book.hold();
    int added = 0;
    const int n = importList.viewCount();
    for (int row = 0; row < n; ++row) {
        Kontakt c = *importList.viewEntry(row);
        c.localId = 0;
        added += book.addLocal(c) == KsiazkaTel::AddResult::Added ? 1 : 0;
    }
    return added;
}

}  // namespace data

namespace data {

std::string ImportLista::columnTitle(int column)
{
    static constexpr std::string_view kFixed[] = {"L.p.", "Nazwisko", "Imię", "Firma", "E-mail"};
    if (column < 0 || column >= kColumns) {
        return {};
    }
    if (column < 5) {
        return std::string(kFixed[column]);
    }
    return (column - 5) % 2 == 0 ? "Opis" : "Numer";
}

std::string ImportLista::cellText(const Kontakt& c, int column)
{
    if (column < 5) {
        return gridText(c, column);
    }
    if (column >= kColumns) {
        return {};
    }
    const auto slot = static_cast<std::size_t>((column - 5) / 2);
    return std::string((column - 5) % 2 == 0 ? c.description(slot) : c.number(slot));
}

}  // namespace data
