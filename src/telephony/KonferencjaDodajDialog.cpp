#include "telephony/KonferencjaDodajDialog.h"

namespace telephony {

Check KonferencjaDodajDialog::chooseInternal(const std::string& number)
{
    if (members_.contains(number)) {
        return refuse("Błąd", "Ta linia abonencka jest już w konferencji.");
    }
    chosen_ = number;
    return std::nullopt;
}

}  // namespace telephony
