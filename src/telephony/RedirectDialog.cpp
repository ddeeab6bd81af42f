#include "telephony/RedirectDialog.h"

#include "telephony/Linie.h"

namespace telephony {

namespace {

constexpr const char* kError = "Błąd";

}  // namespace

FeatureCommand redirectCommand(const RedirectChoice& choice, int permanentTarget, int temporaryTarget)
{
    constexpr int kPermanent = 4;
    constexpr int kTemporary = 5;
    if (choice.on) {
        return {choice.temporary ? kTemporary : kPermanent, '1', choice.number};
    }
    const bool onlyTemporaryOn = temporaryTarget != 0 && permanentTarget == 0;
    return {onlyTemporaryOn ? kTemporary : kPermanent, '0', choice.number};
}

RedirectDialog::RedirectDialog(int ownNumber, int permanentTarget, int temporaryTarget)
    : ownNumber_(ownNumber)
{
    if (permanentTarget != 0) {
        editText_ = std::to_string(permanentTarget);
        kindIndex_ = 0;
    }
    if (temporaryTarget != 0) {
        editText_ = std::to_string(temporaryTarget);
        kindIndex_ = 1;
    }
    checked_ = permanentTarget != 0 || temporaryTarget != 0;
}

Check RedirectDialog::fromBook(const std::string& number)
{
    Check refusal =
        pickedExtension(number, ownNumber_, kError, "Wybierz prawidłowy numer wewnętrzny abonenta 10-25.",
                        "Nie możesz przekierowywać rozmów od samego siebie.");
    if (!refusal) {
        editText_ = number;
    }
    return refusal;
}

Check RedirectDialog::ok()
{
    const int value = integerValue(editText_);
    editText_ = std::to_string(value);
    const bool valid = checked_ ? isInternalNumber(value) : value < 26;
    if (!valid) {
        return refuse(kError, "Wprowadź prawidłowy numer abonenta 10-25");
    }
    if (value == ownNumber_) {
        return refuse(kError, "Nie możesz przekierować rozmowy do samego siebie");
    }
    return std::nullopt;
}

RedirectChoice RedirectDialog::choice() const
{
    return RedirectChoice{checked_, kindIndex_ == 1, integerValue(editText_)};
}

}  // namespace telephony
