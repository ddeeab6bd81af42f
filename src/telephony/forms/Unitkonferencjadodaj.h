#pragma once
// "Dodawanie abonenta do konferencji": lists who is in the running conference and takes one
// new member, external or internal, whom the exchange then adds. Made once and reused.
#include <optional>
#include <string>

#include "telephony/KonferencjaDodajDialog.h"
#include "telephony/forms/ConferenceListWindow.h"

namespace telephony::forms {

class TFormKonferencjaDodaj final : public ConferenceListWindow {
    Q_OBJECT
public:
    TFormKonferencjaDodaj(BookPicker& picker, QWidget* parent = nullptr);

    // Opens listing the rules' members. `finished` with Accepted: chosen() is the number to
    // add. A window already open stays as it is.
    void openFor(const KonferencjaDodajDialog& rules, int ownNumber);
    std::string chosen() const { return rules_ ? rules_->chosen() : std::string(); }

    QPushButton* ButtonCancel;

protected:
    void externalChosen(const std::string& number) override;
    void internalChosen(const std::string& number) override;

private:
    std::optional<KonferencjaDodajDialog> rules_;
};

}  // namespace telephony::forms
