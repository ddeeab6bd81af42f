#include "telephony/PrzejecieDialog.h"

#include "telephony/Linie.h"

namespace telephony {

namespace {

constexpr const char* kError = "Błąd";

}  // namespace

Check PrzejecieDialog::fromBook(const std::string& number)
{
    Check refusal =
        pickedExtension(number, ownNumber_, kError, "Wybierz prawidłowy numer wewnętrzny abonenta 10-25",
                        "Nie możesz przyjąć wywołania od samego siebie.");
    if (!refusal) {
        editText_ = number;
        fromExtension_ = true;
    }
    return refusal;
}

Check PrzejecieDialog::ok()
{
    const int value = integerValue(editText_);
    editText_ = std::to_string(value);
    const bool valid = fromExtension_ ? isInternalNumber(value) : value < 26;
    if (!valid) {
        return refuse(kError, "Wprowadź prawidłowy numer abonenta 10-25");
    }
    return std::nullopt;
}

int PrzejecieDialog::pickupNumber() const
{
    return fromExtension_ ? integerValue(editText_) : 0;
}

}  // namespace telephony
