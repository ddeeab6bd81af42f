#include "telephony/KonforencjaDodajMiejskiDialog.h"

namespace telephony {

namespace {

Check invalid()
{
    return refuse("Błędny numer", "Wprowadź prawidłowy numer abonenta zewnętrznego.");
}

}  // namespace

Check KonforencjaDodajMiejskiDialog::ok()
{
    if (!allDigits(editText_)) {
        editText_.clear();
    }
    return integerValue(editText_) >= kLowestExternal ? std::nullopt : invalid();
}

Check KonforencjaDodajMiejskiDialog::fromBook(const std::string& number)
{
    if (integerValue(number) < kLowestExternal) {
        return invalid();
    }
    editText_ = number;
    return std::nullopt;
}

}  // namespace telephony
