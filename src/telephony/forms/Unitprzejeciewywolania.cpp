#include "telephony/forms/Unitprzejeciewywolania.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "telephony/forms/BookPicker.h"

namespace telephony::forms {

TFormPrzejecieWywolania::TFormPrzejecieWywolania(BookPicker& picker, QWidget* parent)
    : CallWindow(parent),
      RadioButtonOstatni(new QRadioButton(qs(PrzejecieDialog::kRadioButtonOstatni), this)),
      RadioButtonAbonent(new QRadioButton(qs(PrzejecieDialog::kRadioButtonAbonent), this)),
      EditAbonent(new QLineEdit(this)),
      ButtonKsiazka(new QPushButton(qs(PrzejecieDialog::kButtonKsiazka), this)),
      ButtonOk(new QPushButton(qs(PrzejecieDialog::kButtonOk), this)),
      ButtonCancel(new QPushButton(qs(PrzejecieDialog::kButtonCancel), this)),
      picker_(picker)
{
    setWindowTitle(qs(PrzejecieDialog::kCaption));
    extensionField(EditAbonent, PrzejecieDialog::kMaxEditChars);
    EditAbonent->installEventFilter(this);
    widen(ButtonKsiazka);

    auto* choices = new QGridLayout;
    choices->addWidget(RadioButtonOstatni, 0, 0, 1, 4);
    choices->addWidget(RadioButtonAbonent, 1, 0);
    choices->addWidget(EditAbonent, 1, 1);
    choices->setColumnStretch(2, 1);
    choices->addWidget(ButtonKsiazka, 1, 3);

    QVBoxLayout* layout = windowLayout();
    layout->addLayout(choices);
    layout->addSpacing(6);
    layout->addLayout(bottomButtons({ButtonOk, ButtonCancel}));

    // Typing a number means that extension, as a click into the field does.
    connect(EditAbonent, &QLineEdit::textEdited, this, [this] { RadioButtonAbonent->setChecked(true); });
    connect(ButtonKsiazka, &QPushButton::clicked, this, &TFormPrzejecieWywolania::ButtonKsiazkaClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPrzejecieWywolania::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrzejecieWywolania::openFor(const PrzejecieDialog& rules)
{
    if (alreadyOpen()) {
        return;
    }
    rules_ = rules;
    showRules();
    (rules_->focusOnEdit() ? static_cast<QWidget*>(EditAbonent) : RadioButtonOstatni)->setFocus();
    openWindow();
}

bool TFormPrzejecieWywolania::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditAbonent && event->type() == QEvent::MouseButtonPress) {
        RadioButtonAbonent->setChecked(true);
    }
    return CallWindow::eventFilter(watched, event);
}

void TFormPrzejecieWywolania::showRules()
{
    (rules_->fromExtension() ? RadioButtonAbonent : RadioButtonOstatni)->setChecked(true);
    EditAbonent->setText(qs(rules_->editText()));
}

void TFormPrzejecieWywolania::readControls()
{
    if (RadioButtonAbonent->isChecked()) {
        rules_->selectExtension();
    } else {
        rules_->selectLast();
    }
    rules_->setEditText(utf8(EditAbonent->text()));
}

void TFormPrzejecieWywolania::ButtonKsiazkaClick()
{
    picker_.pick(this, BookPicker::Numbers::Internal, [this](const std::string& number) {
        readControls();
        if (!refused(rules_->fromBook(number), EditAbonent)) {
            showRules();
        }
    });
}

void TFormPrzejecieWywolania::ButtonOkClick()
{
    readControls();
    const Check check = rules_->ok();
    showRules();
    if (!refused(check, EditAbonent)) {
        accept();
    }
}

}  // namespace telephony::forms
