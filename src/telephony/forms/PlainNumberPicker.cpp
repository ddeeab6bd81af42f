#include "telephony/forms/PlainNumberPicker.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "telephony/forms/CallWindow.h"
#include "ui/kit/DigitsFilter.h"

namespace telephony::forms {

namespace {

QString heading(BookPicker::Numbers numbers)
{
    QString text = QStringLiteral("Książka telefoniczna");
    if (numbers == BookPicker::Numbers::Internal) {
        text += QStringLiteral(" - tylko numery wewnętrzne");
    } else if (numbers == BookPicker::Numbers::External) {
        text += QStringLiteral(" - tylko numery miejskie");
    }
    return text;
}

}  // namespace

void PlainNumberPicker::pick(QWidget* over, Numbers numbers, std::function<void(const std::string&)> chosen)
{
    auto* window = new QDialog(over);
    window->setObjectName(QString::fromLatin1(kObjectName));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Wybierz numer"));
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    if (over != nullptr && over->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }

    auto* label = new QLabel(heading(numbers), window);
    auto* edit = new QLineEdit(window);
    edit->setMaxLength(kMaxChars);
    edit->setMinimumWidth(220);
    ui::kit::installDigitsOnly(edit);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setEnabled(false);

    auto* layout = new QVBoxLayout(window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addSpacing(4);
    layout->addWidget(buttons);

    // Nothing typed is nothing chosen.
    QObject::connect(edit, &QLineEdit::textChanged, ok,
                     [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    QObject::connect(window, &QDialog::accepted, window,
                     [edit, chosen = std::move(chosen)] { chosen(utf8(edit->text())); });
    window->open();
}

}  // namespace telephony::forms
