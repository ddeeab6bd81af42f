#pragma once
// Adding a contact through the contact window, for the phone book window's "Dodaj pozycję"
// and for a call list's number: the window opens cleared (the global book offered only while
// its link is usable), and after OK the contact goes to the book or the server; a duplicate
// or a link lost meanwhile opens the window again with what was entered.
#include <QObject>
#include <QString>

namespace data {
class KsiazkaDialog;
}

namespace data::forms {

class TFormDaneKontaktu;

class ContactAdder : public QObject {
    Q_OBJECT
public:
    ContactAdder(KsiazkaDialog& rules, TFormDaneKontaktu* window, QObject* parent = nullptr);

    // `number` goes into the number field; a contact from a call list is saved at once.
    void start(const QString& number = {}, bool fromCallList = false);
    bool active() const { return active_; }

signals:
    // The book has the new contact.
    void added();

private:
    void finished(int result);

    KsiazkaDialog& rules_;
    TFormDaneKontaktu* window_;
    bool fromCallList_ = false;
    bool active_ = false;
};

}  // namespace data::forms
