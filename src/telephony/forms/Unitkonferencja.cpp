#include "telephony/forms/Unitkonferencja.h"

#include <QPushButton>

#include "telephony/forms/MemberGrid.h"

namespace telephony::forms {

TFormKonferencja::TFormKonferencja(BookPicker& picker, QWidget* parent)
    : ConferenceListWindow(picker,
                           {KonferencjaDialog::kCaption, KonferencjaDialog::kListLabel,
                            KonferencjaDialog::kButtonExternal, KonferencjaDialog::kButtonInternal},
                           parent),
      ButtonUsun(new QPushButton(qs(KonferencjaDialog::kButtonRemove), this)),
      ButtonWyczysc(new QPushButton(qs(KonferencjaDialog::kButtonClear), this)),
      ButtonOk(new QPushButton(qs(KonferencjaDialog::kButtonOk), this)),
      ButtonCancel(new QPushButton(qs(KonferencjaDialog::kButtonCancel), this))
{
    arrange({ButtonUsun, ButtonWyczysc}, {ButtonOk, ButtonCancel});
    connect(ButtonZewnetrzny, &QPushButton::clicked, this, &TFormKonferencja::ButtonZewnetrznyClick);
    connect(ButtonWewnetrzny, &QPushButton::clicked, this, &TFormKonferencja::ButtonWewnetrznyClick);
    connect(ButtonUsun, &QPushButton::clicked, this, &TFormKonferencja::ButtonUsunClick);
    connect(ButtonWyczysc, &QPushButton::clicked, this, &TFormKonferencja::ButtonWyczyscClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormKonferencja::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKonferencja::openFor(const KonferencjaDialog& rules, int ownNumber)
{
    if (alreadyOpen()) {
        return;
    }
    rules_ = rules;
    start(rules_->members(), ownNumber);
}

const ConferenceMembers& TFormKonferencja::members() const
{
    static const ConferenceMembers kNone;
    return rules_ ? rules_->members() : kNone;
}

void TFormKonferencja::ButtonZewnetrznyClick()
{
    if (!refused(rules_->addExternalClicked())) {
        askExternal();
    }
}

void TFormKonferencja::ButtonWewnetrznyClick()
{
    if (!refused(rules_->addInternalClicked())) {
        askInternal();
    }
}

void TFormKonferencja::externalChosen(const std::string& number)
{
    rules_->addExternal(number);
    refreshList();
}

void TFormKonferencja::internalChosen(const std::string& number)
{
    if (!refused(rules_->addInternal(number))) {
        refreshList();
    }
}

void TFormKonferencja::ButtonUsunClick()
{
    const int row = DrawGrid->selectedRow();
    if (row >= 0) {
        rules_->removeRow(static_cast<std::size_t>(row));
        refreshList();
    }
}

void TFormKonferencja::ButtonWyczyscClick()
{
    rules_->clearAll();
    refreshList();
}

void TFormKonferencja::ButtonOkClick()
{
    if (!refused(rules_->ok())) {
        accept();
    }
}

}  // namespace telephony::forms
