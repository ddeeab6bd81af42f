#include "telephony/forms/Unitredirect.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "telephony/forms/BookPicker.h"

namespace telephony::forms {

TFormRedirect::TFormRedirect(BookPicker& picker, QWidget* parent)
    : CallWindow(parent),
      CheckboxOn(new QCheckBox(qs(RedirectDialog::kCheckboxOn), this)),
      LabelWewnetrzny(new QLabel(qs(RedirectDialog::kLabelWewnetrzny), this)),
      EditAbonent(new QLineEdit(this)),
      ButtonKsiazka(new QPushButton(qs(RedirectDialog::kButtonKsiazka), this)),
      RadioGroupRodzaj(new QGroupBox(qs(RedirectDialog::kRadioGroupRodzaj), this)),
      RadioStale(new QRadioButton(qs(RedirectDialog::kItemStale), RadioGroupRodzaj)),
      RadioChwilowe(new QRadioButton(qs(RedirectDialog::kItemChwilowe), RadioGroupRodzaj)),
      ButtonOk(new QPushButton(qs(RedirectDialog::kButtonOk), this)),
      ButtonCancel(new QPushButton(qs(RedirectDialog::kButtonCancel), this)),
      picker_(picker)
{
    setWindowTitle(qs(RedirectDialog::kCaption));
    extensionField(EditAbonent, RedirectDialog::kMaxEditChars);
    LabelWewnetrzny->setBuddy(EditAbonent);
    widen(ButtonKsiazka);

    auto* kinds = new QVBoxLayout(RadioGroupRodzaj);
    kinds->addWidget(RadioStale);
    kinds->addWidget(RadioChwilowe);

    auto* number = new QHBoxLayout;
    number->addWidget(LabelWewnetrzny);
    number->addWidget(EditAbonent);
    number->addStretch(1);
    number->addWidget(ButtonKsiazka);

    auto* settings = new QVBoxLayout;
    settings->setContentsMargins(20, 0, 0, 0);  // under the check box that enables them
    settings->addLayout(number);
    settings->addWidget(RadioGroupRodzaj);

    QVBoxLayout* layout = windowLayout();
    layout->addWidget(CheckboxOn);
    layout->addLayout(settings);
    layout->addSpacing(6);
    layout->addLayout(bottomButtons({ButtonOk, ButtonCancel}));

    connect(CheckboxOn, &QCheckBox::clicked, this, &TFormRedirect::CheckboxOnClick);
    connect(ButtonKsiazka, &QPushButton::clicked, this, &TFormRedirect::ButtonKsiazkaClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormRedirect::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRedirect::openFor(const RedirectDialog& rules)
{
    if (alreadyOpen()) {
        return;
    }
    rules_ = rules;
    showRules();
    EditAbonent->selectAll();
    (rules_->controlsEnabled() ? static_cast<QWidget*>(EditAbonent) : CheckboxOn)->setFocus();
    openWindow();
}

RedirectChoice TFormRedirect::choice() const
{
    return rules_ ? rules_->choice() : RedirectChoice{};
}

void TFormRedirect::showRules()
{
    CheckboxOn->setChecked(rules_->checked());
    EditAbonent->setText(qs(rules_->editText()));
    (rules_->kindIndex() == 1 ? RadioChwilowe : RadioStale)->setChecked(true);
    const bool enabled = rules_->controlsEnabled();
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditAbonent, LabelWewnetrzny, ButtonKsiazka, RadioGroupRodzaj}) {
        w->setEnabled(enabled);
    }
}

void TFormRedirect::readControls()
{
    rules_->setChecked(CheckboxOn->isChecked());
    rules_->setEditText(utf8(EditAbonent->text()));
    rules_->setKindIndex(RadioChwilowe->isChecked() ? 1 : 0);
}

void TFormRedirect::CheckboxOnClick()
{
    readControls();
    showRules();
}

void TFormRedirect::ButtonKsiazkaClick()
{
    picker_.pick(this, BookPicker::Numbers::Internal, [this](const std::string& number) {
        readControls();
        if (!refused(rules_->fromBook(number), EditAbonent)) {
            showRules();
        }
    });
}

void TFormRedirect::ButtonOkClick()
{
    readControls();
    const Check check = rules_->ok();
    showRules();  // the edit shows the number as it was read
    // A number kept in the switched-off field is put right by switching it on first.
    if (!refused(check, EditAbonent->isEnabled() ? static_cast<QWidget*>(EditAbonent) : CheckboxOn)) {
        accept();
    }
}

}  // namespace telephony::forms
