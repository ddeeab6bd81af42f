#include "data/Caller_name.h"

#include <optional>
#include <string>
#include <utility>

namespace data {

CallerName callerName(const KsiazkaTel& book, std::string_view number, bool skipShort)
{
    CallerName out;
    if (std::optional<NumberMatch> m = book.identify(number, skipShort)) {
        out.firstName = std::move(m->contact.firstName);
        out.lastName = std::move(m->contact.lastName);
        out.description = std::move(m->description);
    }
    return out;
}

}  // namespace data
