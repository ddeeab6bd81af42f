#include "data/KsiazkaDialog.h"

#include "data/GlobalBookLink.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"

namespace data {

namespace {

constexpr std::string_view kHintCaption = "Podpowiedź";

}  // namespace

KsiazkaDialog::KsiazkaDialog(KsiazkaTel& book, Notatki& notes, GlobalBookLink& link, Files files,
                             const platform::Clock& clock)
    : book_(book), notes_(notes), link_(link), files_(std::move(files)), view_(book), typeAhead_(clock)
{
}

std::string KsiazkaDialog::cellText(const Kontakt& c, int column)
{
    return gridText(c, column);
}

int KsiazkaDialog::sortColumn() const
{
    const int mode = book_.sortMode();
    return mode < 0 ? -mode : mode;
}

bool KsiazkaDialog::sortDescending() const
{
    return book_.sortMode() < 0;
}

std::string KsiazkaDialog::mailto(std::string_view email)
{
    return "mailto:" + std::string(email);
}

void KsiazkaDialog::show()
{
    saved_ = false;
    typeAhead_.reset();
    view_.showAll();
}

void KsiazkaDialog::search(std::string_view text)
{
    if (text.empty()) {
        view_.showAll();
    } else {
        view_.filter(text);
    }
}

void KsiazkaDialog::headerClicked(int column)
{
    if (column < 1 || column > 3) {
        return;
    }
    book_.setSortMode(column);
    // The view chooses its rows again, in the new order, with its filter.
    view_.filter(view_.filterText());
}

int KsiazkaDialog::typeAhead(char32_t key, int selectedRow)
{
    return typeAhead_.key(key, selectedRow, view_, book_.sortMode());
}

std::optional<Kontakt> KsiazkaDialog::contactAt(int row) const
{
    return row < 0 ? std::nullopt : view_.entry(row);
}

DialStep KsiazkaDialog::dial(int row) const
{
    DialStep step;
    const std::optional<Kontakt> c = contactAt(row);
    if (!c) {
        return step;
    }
    if (c->numberCount() > 1) {
        step.kind = DialStep::Kind::Chooser;
        step.contact = *c;
    } else if (c->numberCount() == 1) {
        step.kind = DialStep::Kind::Number;
        for (const Numer& n : c->numbers) {
            if (!n.number.empty()) {
                step.number = n.number;
                break;
            }
        }
    }
    return step;
}

void KsiazkaDialog::prepareAdd(DaneKontaktuDialog& window) const
{
    window.clear();
    window.bookChoiceEnabled = link_.usable();
    window.book = DaneKontaktuDialog::Book::Local;
}

KsiazkaDialog::AddOutcome KsiazkaDialog::add(const DaneKontaktuDialog& window, bool saveAtOnce)
{
    if (window.book == DaneKontaktuDialog::Book::Global) {
        if (!link_.usable()) {
            return AddOutcome::LinkLost;
        }
        link_.sendAddContact(window.read());
        return AddOutcome::Sent;
    }
    {
        const auto lock = book_.hold();
        if (book_.addLocal(window.read()) == KsiazkaTel::AddResult::Duplicate) {
            return AddOutcome::Reopen;
        }
        book_.sort();
        book_.showAll();
    }
    if (saveAtOnce && !book_.save(files_.phoneBook)) {
        return AddOutcome::NotSaved;
    }
    return AddOutcome::Added;
}

Sprawdzenie KsiazkaDialog::prepareEdit(int row, DaneKontaktuDialog& window)
{
    editing_ = contactAt(row);
    if (!editing_) {
        return noSelection("Wybierz kontakt do edycji");
    }
    window.fill(*editing_);
    window.bookChoiceEnabled = false;
    return std::nullopt;
}

Sprawdzenie KsiazkaDialog::edit(const DaneKontaktuDialog& window)
{
    if (!editing_) {
        return std::nullopt;
    }
    const Kontakt original = *editing_;
    editing_.reset();
    Kontakt edited = window.read();
    if (!original.isGlobal()) {
        edited.localId = original.localId;
        const auto lock = book_.hold();
        book_.update(edited);
        book_.sort();
        book_.showAll();
        return std::nullopt;
    }
    // Only a link that can take it: an edit sent into a book that is off or refused would
    // wait unseen and change the server's contact whenever the link came back.
    if (!link_.usable()) {
        return komunikat(kLinkLostCaption, kLinkLost, KomunikatIcon::Warning);
    }
    link_.sendEditContact(original.globalId, edited);
    return std::nullopt;
}

Komunikat KsiazkaDialog::prepareDelete(int row)
{
    pendingDelete_ = contactAt(row);
    if (!pendingDelete_) {
        return noSelection("Wybierz kontakt do usunięcia");
    }
    return komunikat(kDeleteCaption, kDeleteQuestion, KomunikatIcon::Question);
}

void KsiazkaDialog::confirmDelete()
{
    if (!pendingDelete_) {
        return;
    }
    const Kontakt c = *pendingDelete_;
    pendingDelete_.reset();
    if (c.isGlobal()) {
        link_.sendDeleteContact(c.globalId);
        return;
    }
    const auto lock = book_.hold();
    book_.removeLocal(c.localId);
    book_.sort();
    book_.showAll();
}

Sprawdzenie KsiazkaDialog::prepareNotes(int row, NotatkaKontaktuDialog& window)
{
    const std::optional<Kontakt> c = contactAt(row);
    if (!c) {
        return noSelection("Wybierz kontakt dla notatki");
    }
    window.open(*c, notes_);
    return std::nullopt;
}

Sprawdzenie KsiazkaDialog::storeNotes(const NotatkaKontaktuDialog& window)
{
    if (!window.apply(notes_, files_.notes, link_)) {
        // The note stays in memory, but the user must hear that it is not on the disk.
        return komunikat("Błąd", kNotesSaveFailed, KomunikatIcon::Error);
    }
    return std::nullopt;
}

Sprawdzenie KsiazkaDialog::ok()
{
    saved_ = true;
    if (!book_.save(files_.phoneBook)) {
        return komunikat("Błąd", kSaveFailed, KomunikatIcon::Error);
    }
    return std::nullopt;
}

void KsiazkaDialog::closed()
{
    if (saved_) {
        return;
    }
    book_.load(files_.phoneBook);
    book_.sort();
    book_.removeGlobals();
    link_.requestList();
}

Komunikat KsiazkaDialog::noSelection(std::string_view text)
{
    return komunikat(kHintCaption, text, KomunikatIcon::Warning);
}

}  // namespace data
