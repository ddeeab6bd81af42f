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
