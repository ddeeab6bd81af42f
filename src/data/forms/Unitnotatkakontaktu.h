#pragma once
// "Notatka kontaktu": a contact's data and its local and global notes. The rules are filled
// (NotatkaKontaktuDialog::open), then openWindow() shows them; after OK rules() tells what
// changed and stores it.
#include <QDialog>

#include "data/NotatkaKontaktuDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data::forms {

class TFormNotatkaKontaktu : public QDialog {
    Q_OBJECT
public:
    explicit TFormNotatkaKontaktu(QWidget* parent = nullptr);

    NotatkaKontaktuDialog& rules() { return rules_; }
    void openWindow();

    QLineEdit* EditImie;
    QLineEdit* EditNazwisko;
    QLineEdit* EditFirma;
    QLineEdit* EditEmail;
    QLabel* LabelLokalna;
    QPlainTextEdit* MemoNotatkaLokalna;
    QLabel* LabelGlobalna;
    QPlainTextEdit* MemoNotatkaGlobalna;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnuluj;

private:
    void ButtonOkClick();

    NotatkaKontaktuDialog rules_;
};

// Keeps a memo within `maxChars` characters of the notes file (a line break counts two),
// whatever is typed or pasted.
void limitMemo(QPlainTextEdit* memo, std::size_t maxChars);

}  // namespace data::forms
