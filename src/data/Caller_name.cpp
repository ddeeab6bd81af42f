#include "data/Caller_name.h"

#include <string>

namespace data {

CallerName callerName(const KsiazkaTel& book, std::string_view number, bool skipShort)
{
    CallerName out;
    const auto lock = book.hold();  // the row must still be the one found
    std::string description;
    const int row = book.findByNumber(number, &description, skipShort);
    if (const std::optional<Kontakt> c = book.viewEntry(row); c) {
        out.firstName = c->firstName;
        out.lastName = c->lastName;
        out.description = std::move(description);
    }
    return out;
}

}  // namespace data
