#include "telephony/forms/ConferenceNumberWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telephony::forms {

ConferenceNumberWindow::ConferenceNumberWindow(BookPicker& picker, BookPicker::Numbers numbers,
                                               const char* heading, const char* label, QWidget* parent)
    : CallWindow(parent),
      LabelHeading(new QLabel(qs(heading), this)),
      LabelNumer(new QLabel(qs(label), this)),
      EditNumer(new QLineEdit(this)),
      ButtonOk(new QPushButton(qs(ConferenceNumberEntry::kButtonOk), this)),
      ButtonKsiazka(new QPushButton(qs(ConferenceNumberEntry::kButtonKsiazka), this)),
      ButtonCancel(new QPushButton(qs(ConferenceNumberEntry::kButtonCancel), this)),
      picker_(picker),
      numbers_(numbers)
{
    setWindowTitle(qs(ConferenceNumberEntry::kCaption));
    QFont bold = LabelHeading->font();
    bold.setBold(true);
    LabelHeading->setFont(bold);
    LabelNumer->setBuddy(EditNumer);
    EditNumer->setMaxLength(ConferenceNumberEntry::kMaxEditChars);
    EditNumer->setMinimumWidth(200);
    widen(ButtonKsiazka);

    auto* field = new QHBoxLayout;
    field->addWidget(EditNumer, 1);
    field->addWidget(ButtonKsiazka);

    QVBoxLayout* layout = windowLayout();
    layout->addWidget(LabelHeading);
    layout->addSpacing(6);
    layout->addWidget(LabelNumer);
    layout->addLayout(field);
    layout->addSpacing(6);
    layout->addLayout(bottomButtons({ButtonOk, ButtonCancel}));

    connect(ButtonOk, &QPushButton::clicked, this, &ConferenceNumberWindow::ButtonOkClick);
    connect(ButtonKsiazka, &QPushButton::clicked, this, &ConferenceNumberWindow::ButtonKsiazkaClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ConferenceNumberWindow::start()
{
    EditNumer->clear();
    EditNumer->setFocus();
    openWindow();
}

void ConferenceNumberWindow::ButtonOkClick()
{
    entry().setEditText(utf8(EditNumer->text()));
    const Check check = ok();
    EditNumer->setText(qs(entry().editText()));  // a text that was not a number is gone
    if (!refused(check, EditNumer)) {
        accept();
    }
}

// A number the book offers is the answer at once, when the rules take it.
void ConferenceNumberWindow::ButtonKsiazkaClick()
{
    picker_.pick(this, numbers_, [this](const std::string& number) {
        if (!refused(fromBook(number), EditNumer)) {
            EditNumer->setText(qs(entry().editText()));
            accept();
        }
    });
}

}  // namespace telephony::forms
