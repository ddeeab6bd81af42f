#pragma once
// Contacts from the desktop mail program's address book. The automation it needs exists
// only on Windows with that program installed; elsewhere the import reports failure and
// the import window shows kFailure. The field mapping is kept here for every platform.
#include <functional>
#include <string>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

struct Outlookcontacts {
    static constexpr std::string_view kFailure =
        "Nie udało się nawiazać połaczenia z Microsoft Outlook.\r\nUpewnij się, że Microsoft Outlook jest "
        "prawidłowo zainstalowany";  // caption "Błąd"

    // One contact item, read property by property ("FirstName", "MobileTelephoneNumber",
    // ...); an absent property reads as "".
    using Item = std::function<std::string(std::string_view property)>;

    // The contact of one item: names, company, e-mail, then the telephone properties in
    // their fixed order, each non-empty one in the next slot with its description.
    static Kontakt contactFrom(const Item& item);

    // Empties the import list and fills it from the address book; false when the address
    // book cannot be reached (always, on this platform).
    static bool importInto(KsiazkaTel& importList);
};

}  // namespace data
