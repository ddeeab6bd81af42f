#include "telephony/forms/Unitkonferencjadodaj.h"

#include <QPushButton>

namespace telephony::forms {

TFormKonferencjaDodaj::TFormKonferencjaDodaj(BookPicker& picker, QWidget* parent)
    : ConferenceListWindow(picker,
                           {KonferencjaDodajDialog::kCaption, KonferencjaDodajDialog::kListLabel,
                            KonferencjaDodajDialog::kButtonExternal, KonferencjaDodajDialog::kButtonInternal},
                           parent),
      ButtonCancel(new QPushButton(qs(KonferencjaDodajDialog::kButtonCancel), this))
{
    arrange({}, {ButtonCancel});
    connect(ButtonZewnetrzny, &QPushButton::clicked, this, &TFormKonferencjaDodaj::askExternal);
    connect(ButtonWewnetrzny, &QPushButton::clicked, this, &TFormKonferencjaDodaj::askInternal);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKonferencjaDodaj::openFor(const KonferencjaDodajDialog& rules, int ownNumber)
{
    if (alreadyOpen()) {
        return;
    }
    rules_ = rules;
    ButtonZewnetrzny->setEnabled(rules_->externalEnabled());
    ButtonWewnetrzny->setEnabled(rules_->internalEnabled());
    start(rules_->members(), ownNumber);
}

void TFormKonferencjaDodaj::externalChosen(const std::string& number)
{
    rules_->chooseExternal(number);
    accept();
}

void TFormKonferencjaDodaj::internalChosen(const std::string& number)
{
    if (!refused(rules_->chooseInternal(number))) {
        accept();
    }
}

}  // namespace telephony::forms
