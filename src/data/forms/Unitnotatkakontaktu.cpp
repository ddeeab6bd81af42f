#include "data/forms/Unitnotatkakontaktu.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "data/forms/FormText.h"

namespace data::forms {

namespace {

QLineEdit* readOnly(QWidget* parent, std::size_t maxChars)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setMaxLength(static_cast<int>(maxChars));
    return e;
}

}  // namespace

void limitMemo(QPlainTextEdit* memo, std::size_t maxChars)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxChars] {
        const std::string note = noteFromMemo(ss(memo->toPlainText()));
        const std::string fitted = fitNote(note, maxChars);
        if (fitted.size() == note.size()) {
            return;
        }
        const int cursor = memo->textCursor().position();
        const QString kept = qs(memoFromNote(fitted));
        memo->setPlainText(kept);
        QTextCursor c = memo->textCursor();
        c.setPosition(std::min(cursor, static_cast<int>(kept.size())));
        memo->setTextCursor(c);
    });
}

TFormNotatkaKontaktu::TFormNotatkaKontaktu(QWidget* parent)
    : QDialog(parent),
      EditImie(readOnly(this, Kontakt::kFirstNameMax)),
      EditNazwisko(readOnly(this, Kontakt::kLastNameMax)),
      EditFirma(readOnly(this, Kontakt::kCompanyMax)),
      EditEmail(readOnly(this, Kontakt::kEmailMax)),
      LabelLokalna(new QLabel(qs(NotatkaKontaktuDialog::kLocalLabel), this)),
      MemoNotatkaLokalna(new QPlainTextEdit(this)),
      LabelGlobalna(new QLabel(qs(NotatkaKontaktuDialog::kGlobalLabel), this)),
      MemoNotatkaGlobalna(new QPlainTextEdit(this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setWindowTitle(qs(NotatkaKontaktuDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    limitMemo(MemoNotatkaLokalna, NotatkaKontaktuDialog::kLocalMax);
    limitMemo(MemoNotatkaGlobalna, NotatkaKontaktuDialog::kGlobalMax);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Imię:"), this), 0, 0);
    texts->addWidget(EditImie, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Nazwisko:"), this), 0, 2);
    texts->addWidget(EditNazwisko, 0, 3);
    texts->addWidget(new QLabel(QStringLiteral("Firma:"), this), 1, 0);
    texts->addWidget(EditFirma, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 1, 2);
    texts->addWidget(EditEmail, 1, 3);
    QHBoxLayout* buttons = okCancelRow(ButtonOk, ButtonAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(LabelLokalna);
    layout->addWidget(MemoNotatkaLokalna, 1);
    layout->addWidget(LabelGlobalna);
    layout->addWidget(MemoNotatkaGlobalna, 1);
    layout->addLayout(buttons);
    resize(520, 440);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormNotatkaKontaktu::ButtonOkClick);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormNotatkaKontaktu::openWindow()
{
    const Kontakt& contact = rules_.contact();
    EditImie->setText(qs(contact.firstName));
    EditNazwisko->setText(qs(contact.lastName));
    EditFirma->setText(qs(contact.company));
    EditEmail->setText(qs(contact.email));
    MemoNotatkaLokalna->setPlainText(qs(memoFromNote(rules_.localNote())));
    MemoNotatkaGlobalna->setPlainText(qs(memoFromNote(rules_.globalNote())));
    MemoNotatkaGlobalna->setEnabled(rules_.globalEnabled());
    LabelGlobalna->setEnabled(rules_.globalEnabled());
    MemoNotatkaLokalna->setFocus();
    MemoNotatkaLokalna->moveCursor(QTextCursor::End);
    openDialog(this, Qt::WindowModal);
}

void TFormNotatkaKontaktu::ButtonOkClick()
{
    rules_.confirm(ss(MemoNotatkaLokalna->toPlainText()), ss(MemoNotatkaGlobalna->toPlainText()));
    accept();
}

}  // namespace data::forms
