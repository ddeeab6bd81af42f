#include "data/NotatkaKontaktuDialog.h"

#include "data/GlobalBookLink.h"
#include "data/Notatki.h"

namespace data {

std::string noteFromMemo(std::string_view memoText)
{
    std::string out;
    out.reserve(memoText.size() + memoText.size() / 16);
    for (std::size_t i = 0; i < memoText.size(); ++i) {
        const char c = memoText[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < memoText.size() && memoText[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string memoFromNote(std::string_view noteText)
{
    std::string out;
    out.reserve(noteText.size());
    for (std::size_t i = 0; i < noteText.size(); ++i) {
        if (noteText[i] == '\r' && i + 1 < noteText.size() && noteText[i + 1] == '\n') {
            continue;
        }
        out += noteText[i] == '\r' ? '\n' : noteText[i];
    }
    return out;
}

std::string fitNote(std::string_view noteText, std::size_t maxChars)
{
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < noteText.size() && chars < maxChars) {
        if (noteText.compare(i, 2, "\r\n") == 0) {
            if (chars + 2 > maxChars) {
                break;
            }
            i += 2;
            chars += 2;
            continue;
        }
        // One UTF-8 character: its lead byte and the continuation bytes after it.
        ++i;
        while (i < noteText.size() && (static_cast<unsigned char>(noteText[i]) & 0xC0) == 0x80) {
            ++i;
        }
        ++chars;
    }
    return std::string(noteText.substr(0, i));
}

void NotatkaKontaktuDialog::open(const Kontakt& contact, const Notatki& notes)
{
    contact_ = contact;
    localChanged_ = false;
    globalChanged_ = false;
    const auto local = notes.find(contact.localId, contact.globalId, false);
    localNote_ = local ? local->text : std::string();
    const auto global = contact.isGlobal() ? notes.find(0, contact.globalId, true) : std::nullopt;
    globalNote_ = global ? global->text : std::string();
    localEntered_ = localNote_;
    globalEntered_ = globalNote_;
}

void NotatkaKontaktuDialog::confirm(std::string_view localMemo, std::string_view globalMemo)
{
    localEntered_ = fitNote(noteFromMemo(localMemo), kLocalMax);
    globalEntered_ = fitNote(noteFromMemo(globalMemo), kGlobalMax);
    // Compared with what the memos could show of the notes, so that confirming without typing
    // changes nothing even for a note longer than its memo takes.
    localChanged_ = localEntered_ != fitNote(localNote_, kLocalMax);
    globalChanged_ = globalEnabled() && globalEntered_ != fitNote(globalNote_, kGlobalMax);
}

bool NotatkaKontaktuDialog::apply(Notatki& notes, const std::filesystem::path& notesFile,
                                  GlobalBookLink& link) const
{
    bool saved = true;
    if (localChanged_) {
        // A local note of a global contact is kept by its global id (localId is 0 there).
        if (localEntered_.empty()) {
            notes.remove(contact_.localId, contact_.globalId, false);
        } else {
            notes.set(contact_.localId, contact_.globalId, false, localEntered_);
        }
        saved = notes.save(notesFile);
    }
    if (globalChanged_ && contact_.isGlobal()) {
        link.sendSetNote(contact_.globalId, globalEntered_);
    }
    return saved;
}

}  // namespace data
