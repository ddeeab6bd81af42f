#include "ui/options/Unitoptionsautologin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Konfiguracja.h"
#include "ui/kit/Messageboxunit.h"

namespace ui {

TFormOptionsAutoLogin::TFormOptionsAutoLogin(QWidget* parent)
    : QDialog(parent),
      EditUser(new QLineEdit(this)),
      EditPass(new QLineEdit(this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setWindowTitle(QStringLiteral("Automatyczne logowanie"));
    EditUser->setMaxLength(static_cast<int>(data::Konfiguracja::kUserChars));
    EditPass->setMaxLength(static_cast<int>(data::Konfiguracja::kPasswordChars));
    EditPass->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ID użytkownika"), EditUser);
    form->addRow(QStringLiteral("Hasło"), EditPass);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ButtonOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(ButtonCancel, QDialogButtonBox::RejectRole);
    ButtonOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormOptionsAutoLogin::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormOptionsAutoLogin::openFor(const QString& user, bool onTop)
{
    EditUser->setText(user);
    EditPass->clear();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    setWindowModality(Qt::WindowModal);
    (user.isEmpty() ? EditUser : EditPass)->setFocus();
    open();
}

void TFormOptionsAutoLogin::ButtonOkClick()
{
    if (!EditUser->text().isEmpty() && !EditPass->text().isEmpty()) {
        accept();
        return;
    }
    auto* box = new kit::TFormMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->showMessage(QStringLiteral("Wprowadź nazwę użytkownika (oraz jego hasło) który będzie automatycznie "
                                    "logowany po urchomieniu telefonu"),
                     QStringLiteral("Autologowanie"), kit::mb::Ok | kit::mb::IconExclamation, true);
}

}  // namespace ui
