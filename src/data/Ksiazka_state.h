#pragma once
// Inside the phone book: the entries with what searching and sorting need of them, the
// indexes by number, and the rows a view shows. Shared by the book (Ksiazka_tel.cpp) and the
// windows' own views (Ksiazka_widok.cpp) only; nobody else includes it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/Damaged_files.h"
#include "data/Ksiazka_tel.h"
#include "data/Numer_index.h"

namespace data::book_detail {

std::string lowerBytes(std::string bytes);

// A list entry: the contact and what searching and sorting need of it, computed once.
struct Entry {
    // The first four bytes of lowFirst, lowLast and lowCompany (zero-padded): a filter looks
    // at these before it reaches for the texts, so a scan of the list touches little memory.
    std::array<std::uint32_t, 3> heads{};
    Kontakt c;
    std::string lowFirst;  // lower-cased Windows-1250: the filter compares these
    std::string lowLast;
    std::string lowCompany;
    std::string keyFirst;  // collation keys, made by the first sort that needs them
    std::string keyLast;
    std::string keyCompany;
    bool keysReady = false;

    explicit Entry(Kontakt contact) : c(std::move(contact)) { derive(); }

    void derive();
    void makeKeys();
    // One of the three lowered texts begins with `low`, whose first bytes are `head` under
    // `mask`.
    bool matches(std::string_view low, std::uint32_t head, std::uint32_t mask) const;
};

using Entries = std::vector<Entry>;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using KeySet = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

// The rows a view shows: every entry (`all`), or the listed positions in list order, chosen
// by a filter text and a restriction to contacts with internal or external numbers.
struct ViewRows {
    bool all = true;
    std::vector<std::uint32_t> positions;
    std::string filterText;
    bool internalOnly = false;
    bool externalOnly = false;

    int size(const Entries& entries) const;
    const Entry* at(const Entries& entries, int row) const;
    // The row showing list position `pos`, or -1.
    int rowOf(std::uint32_t pos) const;
    bool restricted() const { return internalOnly != externalOnly; }
    bool passesRestriction(const Kontakt& c) const;
    // Chooses the rows again from the filter text and the restriction.
    void build(const Entries& entries);
    // A new filter text. When it only adds letters to the last one and `rowsCurrent` (the
    // rows were chosen from these very entries), only the rows shown are looked at again:
    // typing a name letter by letter narrows the list instead of scanning it whole.
    void setFilter(const Entries& entries, std::string text, bool rowsCurrent);
    // No filter, no restriction.
    void showAll();
    // The list was reordered: entry p now stands at newPos[p].
    void remap(const std::vector<std::uint32_t>& newPos);
    // The first row whose field agrees with `typed` (Windows-1250) letter by letter in
    // either case; -1 for none.
    int findPrefix(const Entries& entries, std::string_view typedUtf8, std::string Kontakt::*field) const;
};

}  // namespace data::book_detail

namespace data {

struct KsiazkaTel::State {
    book_detail::Entries entries;
    std::int32_t nextId = 0;
    // Every change of the entries or their order counts up, so that the windows' own views
    // know when to choose their rows again.
    std::uint64_t generation = 0;

    book_detail::ViewRows view;  // the view of the phone book panel and the callers
    int selectedRow = 0;
    int visibleRows = 0;
    int cursorRow = 0;
    int sortMode = 1;

    // Number -> slots holding it (only slots before a contact's first empty one).
    mutable book_detail::NumberIndex numberIndex;
    // Normal form (normalNumber) -> slots, for caller identification.
    mutable book_detail::NumberIndex normalIndex;
    mutable bool indexReady = false;
    std::string countryCode;
    // First name, last name, company and globalId of every entry, for addLocal.
    book_detail::KeySet duplicates;
    bool duplicatesReady = false;

    DamagedFiles damaged;

    int viewSize() const { return view.size(entries); }
    const book_detail::Entry* atRow(int row) const { return view.at(entries, row); }
    void buildView() { view.build(entries); }
    void showAll()
    {
        view.showAll();
        view.build(entries);
    }

    void indexEntry(std::size_t pos) const;
    void ensureIndex() const;
    void ensureDuplicates();
    // Many entries changed at once: the derived tables are made again when next needed.
    void listChanged();
    void append(Kontakt c);
    // The entry at `pos` goes; the tables follow without being made again.
    void eraseAt(std::size_t pos);
    // The entry at `pos` takes `c`'s texts and numbers; the tables follow.
    void replaceAt(std::size_t pos, Kontakt c);
    // Removes the entries `pred` takes; how many went.
    std::size_t removeIf(const std::function<bool(const Kontakt&)>& pred);
    void sort();
    // A view row, or with `wholeList` a list position.
    int findByNumber(std::string_view number, std::string* outDescription, bool skipShort,
                     bool wholeList) const;
    // The first list position whose number identifies `number` (findByNumber's rules or the
    // same normal form), -1 when none.
    int identify(std::string_view number, std::string* outDescription, bool skipShort) const;
};

}  // namespace data
