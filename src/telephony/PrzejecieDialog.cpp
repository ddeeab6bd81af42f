#include "telephony/PrzejecieDialog.h"

#include "telephony/Linie.h"

namespace telephony {

namespace {

constexpr const char* kError = "Błąd";

}  // namespace

Check PrzejecieDialog::fromBook(const std::string& number)
{
    if (!isExtensionText(number)) {
        return refuse(kError, "Wybierz prawidłowy numer wewnętrzny abonenta 10-25");
    }
    if (integerValue(number) == ownNumber_) {
        return refuse(kError, "Nie możesz przyjąć wywołania od samego siebie.");
    }
    editText_ = number;
    fromExtension_ = true;
    return std::nullopt;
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
