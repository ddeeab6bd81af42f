#pragma once
// The rules of the phone book window "Książka telefoniczna": its grid's columns and sort
// marks, search and type-ahead in a view of its own, the dial, add, edit, delete and notes
// actions with their checks and texts, and what OK and closing do to the book.
//
// The window works on the live book: local additions, edits and deletions take effect at
// once, OK writes the file, and closing any other way reads the file again (the edits are
// dropped) and asks the global book for its list again. Global changes go to the server.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/DaneKontaktuDialog.h"
#include "data/Komunikat.h"
#include "data/Ksiazka_widok.h"
#include "data/NotatkaKontaktuDialog.h"
#include "data/TypeAhead.h"

namespace data {

class GlobalBookLink;
class KsiazkaTel;
class Notatki;

struct KsiazkaColumn {
    std::string_view title;
    int width;
};

// What dialling a contact needs: nothing, a number, or the number chooser first.
struct DialStep {
    enum class Kind { Nothing, Number, Chooser };
    Kind kind = Kind::Nothing;
    std::string number;  // Kind::Number
    Kontakt contact;     // Kind::Chooser: whose numbers to offer
};

class KsiazkaDialog {
public:
    static constexpr std::string_view kCaption = "Książka telefoniczna";
    static constexpr std::array<KsiazkaColumn, 5> kColumns = {
        {{"L.p.", 40}, {"Nazwisko", 100}, {"Imię", 100}, {"Firma", 140}, {"E-mail", 100}}};
    static constexpr int kEmailColumn = 4;
    static constexpr std::uint32_t kSearchDelayMs = 100;  // TimerWyszukiwanie
    static constexpr std::string_view kDeleteQuestion = "Czy na pewno usunąć wybrany kontakt";
    static constexpr std::string_view kDeleteCaption = "Potwierdzenie";
    static constexpr std::string_view kLinkLost = "Połączenie z książką globalną zostało przerwane";
    static constexpr std::string_view kLinkLostCaption = "Brak połączenia";
    static constexpr std::string_view kSaveFailed = "Nie udało się zapisać książki kontaktowej";
    static constexpr std::string_view kNotesSaveFailed = "Nie udało się zapisać notatek kontaktów";

    struct Files {
        std::filesystem::path phoneBook;
        std::filesystem::path notes;
    };

    KsiazkaDialog(KsiazkaTel& book, Notatki& notes, GlobalBookLink& link, Files files,
                  const platform::Clock& clock);

    // The files follow the options (the phone book and notes files can be changed there).
    void setFiles(Files files) { files_ = std::move(files); }
    const Files& files() const { return files_; }
    KsiazkaWidok& view() { return view_; }
    const KsiazkaWidok& view() const { return view_; }
    KsiazkaTel& book() { return book_; }

    // The grid's text for a contact's column (1..4; column 0 is the row number).
    static std::string cellText(const Kontakt& contact, int column);
    // The sort mark: the column (1 Nazwisko, 2 Imię, 3 Firma) and whether it points down.
    int sortColumn() const;
    bool sortDescending() const;
    // "mailto:" and the address, for a click on a non-empty e-mail cell.
    static std::string mailto(std::string_view email);

    // The window is shown: not saved yet, every contact, no type-ahead.
    void show();
    // The search box's text once its delay ran out, or on Enter.
    void search(std::string_view text);
    // A click on the header of column 1..3 sorts by it (again: the other way round).
    void headerClicked(int column);
    // A key typed in the grid; the row to select or -1.
    int typeAhead(char32_t key, int selectedRow);

    // "Zadzwoń" or a double-click on `row`, with the display idle (or made idle).
    DialStep dial(int row) const;

    // "Dodaj pozycję": the contact window cleared, the global book offered only while its
    // link can take the contact.
    void prepareAdd(DaneKontaktuDialog& window) const;
    enum class AddOutcome {
        Added,     // a local contact: in the book, sorted
        Sent,      // to the global book; it comes back from the server
        Reopen,    // a local duplicate: the contact window opens again as it was
        LinkLost,  // the global link went down meanwhile: kLinkLost, then the window again
        NotSaved,  // added, but the book's file could not be written (kSaveFailed)
    };
    // The contact window closed with OK. A contact added from a call list (`saveAtOnce`) is
    // also written to the book's file at once: no phone book window is open to save it, and
    // the next time the window is closed without OK it would be read away again.
    AddOutcome add(const DaneKontaktuDialog& window, bool saveAtOnce = false);

    // "Edytuj pozycję" on `row`: the contact window filled (its book fixed), or the reason
    // to refuse.
    Sprawdzenie prepareEdit(int row, DaneKontaktuDialog& window);
    // The contact window closed with OK: a local contact changes at once; a global one is
    // sent to the server, or refused with kLinkLost when its link is not usable.
    Sprawdzenie edit(const DaneKontaktuDialog& window);

    // "Usuń pozycję" on `row`: the question (Yes deletes), or the reason to refuse.
    Komunikat prepareDelete(int row);
    bool deletePending() const { return pendingDelete_.has_value(); }
    // The question answered Yes: a local contact goes at once, a global one is asked of the
    // server (it goes when the server confirms).
    void confirmDelete();

    // "Notatki" on `row`: the note window filled, or the reason to refuse.
    Sprawdzenie prepareNotes(int row, NotatkaKontaktuDialog& window);
    // The note window closed with OK: what changed is stored; the reason when the notes file
    // could not be written.
    Sprawdzenie storeNotes(const NotatkaKontaktuDialog& window);

    // OK: the book is written; nothing (the window closes) or the reason it stays open.
    Sprawdzenie ok();
    bool saved() const { return saved_; }
    // The window closed: without OK the book is read again from its file and the global
    // list asked for again.
    void closed();

    static Komunikat noSelection(std::string_view text);

private:
    std::optional<Kontakt> contactAt(int row) const;

    KsiazkaTel& book_;
    Notatki& notes_;
    GlobalBookLink& link_;
    Files files_;
    KsiazkaWidok view_;
    TypeAhead typeAhead_;
    bool saved_ = false;
    std::optional<Kontakt> editing_;
    std::optional<Kontakt> pendingDelete_;
};

}  // namespace data
