#pragma once
// "Książka telefoniczna": search, add, edit, delete, dial, notes, import and export over the
// live phone book. The window's rules are KsiazkaDialog's; it searches in a view of its own.
// It is opened with openWindow() (modal to the application) and tells `closedWindow` when it
// has closed in any way, after the book was saved (OK) or read again (otherwise).
#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "data/KsiazkaDialog.h"

class QPushButton;

namespace data::forms {

class ContactAdder;
class ContactSearch;
class TFormDaneKontaktu;
class TFormEksport;
class TFormImport;
class TFormKsiazkaSzukanieNumer;
class TFormNotatkaKontaktu;

// What the window asks of the telephone.
struct KsiazkaHooks {
    std::function<bool()> displayIdle;             // the face's display shows nothing else
    std::function<void()> makeDisplayIdle;         // "Zadzwoń" puts it to rest first
    std::function<void(const std::string&)> dial;  // DialOrAdd
    std::function<bool(const QUrl&)> openUrl;      // "mailto:" links
};

class TFormKsiazka : public QDialog {
    Q_OBJECT
public:
    TFormKsiazka(KsiazkaTel& book, Notatki& notes, GlobalBookLink& link, KsiazkaDialog::Files files,
                 const platform::Clock& clock, KsiazkaHooks hooks, QWidget* parent = nullptr);
    ~TFormKsiazka() override;

    void openWindow();
    // The book changed behind the window (the global book's contacts): the grid follows.
    void bookChanged();
    KsiazkaDialog& rules() { return rules_; }

    // The parts, for the main window and tests.
    ContactSearch* Search;
    QPushButton* ButtonDial;
    QPushButton* ButtonDodajGlobalna;
    QPushButton* ButtonEdytuj;
    QPushButton* ButtonUsun;
    QPushButton* ButtonNotatka;
    QPushButton* ButtonImport;
    QPushButton* ButtonEksport;
    QPushButton* ButtonZamknij;
    QPushButton* ButtonAnuluj;
    TFormDaneKontaktu* contactWindow() const { return contact_; }
    TFormKsiazkaSzukanieNumer* numberChooser() const { return chooser_; }
    TFormNotatkaKontaktu* noteWindow() const { return note_; }
    TFormImport* importWindow() const { return import_; }
    TFormEksport* exportWindow() const { return export_; }

    void done(int result) override;

signals:
    void closedWindow();

private:
    void ButtonDialClick();
    void dialRow(int row);
    void ButtonEdytujClick();
    void ButtonUsunClick();
    void ButtonNotatkaClick();
    void ButtonZamknijClick();
    void contactWindowFinished(int result);
    void refresh();

    KsiazkaDialog rules_;
    KsiazkaHooks hooks_;
    TFormDaneKontaktu* contact_;
    ContactAdder* adder_;
    TFormKsiazkaSzukanieNumer* chooser_;
    TFormNotatkaKontaktu* note_;
    TFormImport* import_;
    TFormEksport* export_;
    bool editing_ = false;
};

}  // namespace data::forms
