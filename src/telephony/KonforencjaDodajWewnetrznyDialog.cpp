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
    Check refusal = number.size() != 2 ? refuse(kWrongNumber, kInvalid)
                                       : pickedExtension(number, ownNumber_, kWrongNumber, kInvalid,
                                                         "Nie możesz dodać samego siebie od konferencji.");
    if (!refusal) {
        editText_ = number;
    }
    return refusal;
}

}  // namespace telephony
