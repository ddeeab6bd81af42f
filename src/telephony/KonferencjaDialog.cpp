#include "telephony/KonferencjaDialog.h"

#include "telephony/Linie.h"

namespace telephony {

namespace {

constexpr const char* kError = "Błąd";

}  // namespace

Check KonferencjaDialog::addExternalClicked() const
{
    if (members_.externalCount() != 0) {
        return refuse(kError, "Wybrano już numer linii miejskiej dla tej konferencji.");
    }
    return std::nullopt;
}

void KonferencjaDialog::addExternal(const std::string& number)
{
    members_.AddExternal(ConferenceMember::lookUp(*directory_, number));
}

Check KonferencjaDialog::addInternalClicked() const
{
    if (members_.internalCount() >= static_cast<int>(ConferenceMembers::kMaxInternal)) {
        return refuse(kError, "Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji.");
    }
    return std::nullopt;
}

Check KonferencjaDialog::addInternal(const std::string& number)
{
    if (members_.contains(number)) {
        return refuse(kError, "Wybrany abonent jest już dodany do tej konferencji.");
    }
    if (integerValue(number) == ownNumber_) {
        return refuse(kError, "Nie możesz dodać samego siebie do konferencji.");
    }
    members_.AddInternal(ConferenceMember::lookUp(*directory_, number));
    return std::nullopt;
}

Check KonferencjaDialog::ok() const
{
    if (members_.memberCount() < 2) {
        return refuse(kError, "Aby utworzyć konferencję należy wybrać conajmniej dwóch abonentów.");
    }
    return std::nullopt;
}

bool KonferencjaDialog::drawnAsExtension(const std::string& number)
{
    return isExtensionText(number);
}

}  // namespace telephony
