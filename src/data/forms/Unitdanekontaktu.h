#pragma once
// "Dane kontaktu": one contact's names, company, e-mail and list of numbers, for the local
// or the global book. The window shows and edits a DaneKontaktuDialog; its checks and texts
// are the rules'. It is opened with openWindow() and answers through `finished`; after OK
// rules() holds what the user entered.
#include <QDialog>

#include "data/DaneKontaktuDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace data::forms {

class TFormDaneKontaktu : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaneKontaktu(QWidget* parent = nullptr);

    DaneKontaktuDialog& rules() { return rules_; }
    // Shows the window with what rules() holds: the description choice cleared, the page for
    // adding a number first. `number` goes into the number field (a call list's number).
    void openWindow(const QString& number = {});

    QLineEdit* EditImie;
    QLineEdit* EditNazwisko;
    QLineEdit* EditFirma;
    QLineEdit* EditEmail;
    QGroupBox* RGLokalna;
    QRadioButton* RBLokalna;
    QRadioButton* RBGlobalna;
    QTableWidget* DrawGridNumery;
    QStackedWidget* PageControl;
    QLineEdit* EditNumer;
    QComboBox* CBOpis;
    QPushButton* ButtonDodaj;
    QLineEdit* EditNumerEdycja;
    QPushButton* ButtonZmien;
    QPushButton* ButtonAnulujEdycje;
    QPushButton* ButtonEdytuj;
    QPushButton* ButtonUsun;
    QPushButton* ButtonWyzej;
    QPushButton* ButtonNizej;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnuluj;

private:
    void ButtonDodajClick();
    void ButtonEdytujClick();
    void ButtonZmienClick();
    void ButtonUsunClick();
    void ButtonOkClick();
    void move(bool up);
    void showNumbers(int select);
    void readTexts();
    int selectedNumber() const;

    DaneKontaktuDialog rules_;
};

}  // namespace data::forms
