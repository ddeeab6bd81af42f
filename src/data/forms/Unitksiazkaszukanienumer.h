#pragma once
// "Wybierz numer": which of a contact's numbers to take. Opened with openFor(); after OK
// chosen() is the number.
#include <QDialog>

#include "data/KsiazkaSzukanieDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace data::forms {

class TFormKsiazkaSzukanieNumer : public QDialog {
    Q_OBJECT
public:
    explicit TFormKsiazkaSzukanieNumer(QWidget* parent = nullptr);

    void openFor(const Kontakt& contact, Ograniczenie restriction);
    // The number of the row chosen with OK or a double-click; "" otherwise.
    QString chosen() const { return chosen_; }

    QLabel* LabelKontakt;
    QTableWidget* DrawGrid;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnuluj;

private:
    void choose();

    KsiazkaSzukanieNumerDialog rules_;
    QString chosen_;
};

}  // namespace data::forms
