#pragma once
// The contact picker: the call windows and the button window take a number from the phone
// book through it, all numbers, extensions only or city numbers only. It searches in a view
// of its own, so the phone face's panel stays as it was.
//
// Use: openFor(restriction) opens it window-modal over its parent; after OK it emits
// numberChosen() with the number (the number chooser asked first when the contact has
// several of the kind); `finished` tells the outcome as for any dialog.
#include <QDialog>

#include "data/KsiazkaSzukanieDialog.h"

class QLabel;
class QPushButton;

namespace platform {
class Clock;
}

namespace data::forms {

class ContactSearch;
class TFormKsiazkaSzukanieNumer;

class TFormKsiazkaSzukanie : public QDialog {
    Q_OBJECT
public:
    TFormKsiazkaSzukanie(KsiazkaTel& book, const platform::Clock& clock, QWidget* parent = nullptr);
    ~TFormKsiazkaSzukanie() override;

    void openFor(Ograniczenie restriction);
    // The number chosen with the last OK ("" before one).
    QString chosenNumber() const { return chosen_; }
    // The book changed (the global book's contacts came or went): the grid follows.
    void bookChanged();

    QLabel* LabelKsiazka;
    ContactSearch* Search;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnuluj;
    TFormKsiazkaSzukanieNumer* numberChooser() const { return chooser_; }

signals:
    void numberChosen(const QString& number);

private:
    void choose(int row);
    void finish(const QString& number);
    void updateOk();

    KsiazkaSzukanieDialog rules_;
    TFormKsiazkaSzukanieNumer* chooser_;
    QString chosen_;
};

}  // namespace data::forms
