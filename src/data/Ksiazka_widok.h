#pragma once
// A window's own view of the phone book: its filter text, its restriction to contacts with
// internal or external numbers, its rows and its type-ahead, over the one process-wide book.
// The phone book window and the contact picker search through one of these, so that what
// they show never changes the view the phone face's panel draws from (KsiazkaTel's own view),
// and a picker opened from a call window leaves the panel as it was.
//
// The book may change under the view (the global phone book worker adds and removes global
// contacts, the window adds, edits and deletes): the book counts its changes
// (KsiazkaTel::generation) and the view chooses its rows again, with its own filter, the
// first time it is read after one. Every call takes the book's lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

namespace book_detail {
struct ViewRows;
}

class KsiazkaWidok {
public:
    explicit KsiazkaWidok(const KsiazkaTel& book);
    ~KsiazkaWidok();
    KsiazkaWidok(const KsiazkaWidok&) = delete;
    KsiazkaWidok& operator=(const KsiazkaWidok&) = delete;

    // Every contact: no filter, no restriction.
    void showAll();
    // The contacts whose first name, last name or company begins with `text` (Windows-1250
    // case mapping, at most 99 characters kept) and that pass the restriction.
    void filter(std::string_view text);
    // Only contacts with an internal (external) number; the filter text is cleared.
    void showInternalOnly();
    void showExternalOnly();
    bool isInternalOnly() const;
    bool isExternalOnly() const;
    std::string filterText() const;

    int count() const;
    std::optional<Kontakt> entry(int row) const;
    // Type-ahead: the first row whose last (first) name begins with `text`, each character
    // matching its lower- or upper-case form; -1 for none and for the empty text.
    int findLastNamePrefix(std::string_view text) const;
    int findFirstNamePrefix(std::string_view text) const;
    // The row showing the same contact as `contact` (its localId, or for a global contact its
    // globalId and names), -1 when it is not shown.
    int rowOf(const Kontakt& contact) const;

    // The book's change count the rows were chosen at; they are chosen again when it moves on.
    std::uint64_t generation() const;

private:
    void ensureCurrent() const;
    void restrictTo(bool internal);

    const KsiazkaTel& book_;
    std::unique_ptr<book_detail::ViewRows> rows_;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace data
