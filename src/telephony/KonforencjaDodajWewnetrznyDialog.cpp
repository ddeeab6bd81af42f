#include "telephony/KonforencjaDodajWewnetrznyDialog.h"

#include "telephony/Linie.h"

namespace telephony {

namespace {

constexpr const char* kWrongNumber = "Błędny numer";
constexpr const char* kInvalid = "Wprowadź prawidłowy numer abonenta wewnętrznego.";

}  // namespace

Check KonforencjaDodajWewnetrznyDialog::ok()
{
    if (!allDigits(editText_)) {
        editText_.clear();
    }
    if (editText_.size() != 2 || !isExtensionText(editText_)) {
        return refuse(kWrongNumber, kInvalid);
    }
    return std::nullopt;
}

Check KonforencjaDodajWewnetrznyDialog::fromBook(const std::string& number)
{
    if (number.size() != 2 || !isExtensionText(number)) {
        return refuse(kWrongNumber, kInvalid);
    }
    if (integerValue(number) == ownNumber_) {
        return refuse(kWrongNumber, "Nie możesz dodać samego siebie od konferencji.");
    }
    editText_ = number;
    return std::nullopt;
}

}  // namespace telephony
