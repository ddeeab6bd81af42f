#pragma once
// The rules of the note window "Notatka kontaktu": the contact's data, its local and global
// notes as they were when the window opened, the memos' limits, which notes the user changed,
// and how the changes are stored: the local note in the notes file, the global one sent to
// the global book.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

class GlobalBookLink;
class Notatki;

// The notes file keeps lines ended by CR LF; an edit control keeps LF alone.
std::string noteFromMemo(std::string_view memoText);
std::string memoFromNote(std::string_view noteText);
// The first `maxChars` characters of a note in the file's form (CR LF counts two), never
// ending between CR and LF.
std::string fitNote(std::string_view noteText, std::size_t maxChars);

class NotatkaKontaktuDialog {
public:
    static constexpr std::string_view kCaption = "Notatka kontaktu";
    static constexpr std::string_view kLocalLabel = "Notatka lokalna";
    static constexpr std::string_view kGlobalLabel = "Notatka globalna";
    // The notes file holds 700 characters. The global book's message carries at most 699
    // (its field of 700 bytes ends with a zero), so the global memo stops there: what the
    // user sees is what the server gets.
    static constexpr std::size_t kLocalMax = 700;
    static constexpr std::size_t kGlobalMax = 699;

    // Fills the window for `contact`: its texts, its local note and, for a global contact,
    // its global note; nothing is changed yet.
    void open(const Kontakt& contact, const Notatki& notes);

    const Kontakt& contact() const { return contact_; }
    // The memos' texts in the file's form (CR LF).
    const std::string& localNote() const { return localNote_; }
    const std::string& globalNote() const { return globalNote_; }
    // The global memo and its label are enabled for a global contact only.
    bool globalEnabled() const { return contact_.isGlobal(); }

    // OK with the memos' texts (either form; cut to their limits): sets the changed flags.
    void confirm(std::string_view localMemo, std::string_view globalMemo);
    bool localChanged() const { return localChanged_; }
    bool globalChanged() const { return globalChanged_; }

    // Stores what OK changed: the local note set (or removed when emptied) and the notes
    // file saved; the global note of a global contact sent. False when the notes file could
    // not be written.
    bool apply(Notatki& notes, const std::filesystem::path& notesFile, GlobalBookLink& link) const;

private:
    Kontakt contact_;
    std::string localNote_;
    std::string globalNote_;
    std::string localEntered_;
    std::string globalEntered_;
    bool localChanged_ = false;
    bool globalChanged_ = false;
};

}  // namespace data
