#pragma once
// The phone book: local and global contacts in one list, and the view (the subset of
// entries the windows and panels show, always in list order).
//
// Threads. The global phone book worker thread adds and removes global contacts while the
// GUI thread reads the view and edits the list. Every public operation takes the book's
// one lock for its whole duration, so each call is atomic. A caller that needs several
// calls to act as one (the worker's addGlobal + sort + refilter, the window's addLocal +
// sort + showAll, or a row read right after a lookup) holds `hold()` around them; the lock
// is recursive, so the operations inside take it again. The book never calls out (no
// callbacks, no windows, no network), and a holder must not either: never show a window,
// wait for the other thread or touch the network while holding the lock. Readers get
// copies (std::optional<Kontakt>), never references into the list.
//
// Scale. The view is a list of positions, not copies; lookups by number go through an
// index; sorting uses precomputed collation keys. Rows are view indexes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Damaged_files.h"
#include "data/Kontakt.h"

namespace data {

// The contact caller identification found for a number, and the description of that number.
struct NumberMatch {
    Kontakt contact;
    std::string description;
};

class KsiazkaTel {
public:
    enum class AddResult { Added = 0, Duplicate = 1 };
    enum class UpdateResult { Updated = 0, NotFound = 2 };

    static constexpr std::size_t kFilterMax = 99;  // characters of a filter text kept
    static constexpr std::size_t kLabelMax = 121;  // characters of a contactLabel

    KsiazkaTel();
    ~KsiazkaTel();
    KsiazkaTel(const KsiazkaTel&) = delete;
    KsiazkaTel& operator=(const KsiazkaTel&) = delete;

    // Holds the book's lock until the returned object goes (see the header comment).
    [[nodiscard]] std::unique_lock<std::recursive_mutex> hold() const;

    // Replaces the local contacts by the file's. A file that cannot be read gives false
    // and leaves only the global contacts; once the file is open the global contacts go
    // too (they come back with the next list from the server). A malformed file gives
    // false and keeps the contacts read before the fault. Contacts with nothing in them
    // are not kept. The view becomes showAll().
    // A file that is there but cannot be read, or that loads only in part, is copied beside
    // itself before a save can replace it, and noted for takeDamagedFiles().
    bool load(const std::filesystem::path& path);
    // The damaged files met by load() since the last call: the program tells the user.
    std::vector<DamagedFile> takeDamagedFiles();
    // Writes nextId and the local contacts atomically; false leaves the old file.
    bool save(const std::filesystem::path& path) const;
    // load() of a file holding `bytes`, once it is open; and the bytes save() writes.
    bool loadBytes(std::string_view bytes);
    std::string toBytes() const;

    // Refuses a contact whose first name, last name and company (exact, case counts) and
    // globalId equal an entry's; otherwise gives it the next localId and appends it.
    AddResult addLocal(const Kontakt& contact);
    // Appends a contact from the server as it is (its globalId, localId 0); no duplicate test.
    void addGlobal(const Kontakt& contact);
    // Replaces texts and numbers of the entry with contact.localId (not 0); ids stay.
    UpdateResult update(const Kontakt& contact);
    // Removes the entry shown at `row`; the selection stays inside the list; showAll().
    void removeEntry(int row);
    // Removes the local contact with this localId (false when none, and for 0): what the
    // phone book window deletes, whatever rows its own view or the panel's view show.
    // The selection stays inside the list; showAll().
    bool removeLocal(std::int32_t localId);
    // Removes the first entry with this globalId (false when none); the view is rebuilt
    // with the current filter and restriction.
    bool removeGlobal(std::int32_t globalId);
    // Removes every global contact; the view is rebuilt with the current filter.
    void removeGlobals();
    void clear();

    // The view: every entry, no filter, no restriction. Returns the view count.
    int showAll();
    // The entries whose first name, last name or company begins with `text` (Windows-1250
    // case mapping) and that pass the current restriction; selection and cursor to 0.
    void filter(std::string_view text);
    void refilter();
    bool hasFilter() const;
    void showInternalOnly();
    void showExternalOnly();
    bool isInternalOnly() const;
    bool isExternalOnly() const;

    // The first view row with a slot equal to `number` (skipping slots shorter than 3
    // characters when `skipShort`), or, for a number of 3+ characters starting with "0",
    // a slot of 3+ characters equal to the number without that "0". Slots after a row's
    // first empty slot do not count. -1 when none; the slot's description goes to
    // *outDescription when given.
    int findByNumber(std::string_view number, std::string* outDescription, bool skipShort) const;
    // Caller identification: the contact for `number` over the whole list in list order,
    // whatever filter or restriction the view has; the view and the selection stay as they
    // are. A slot identifies the number by the rules of findByNumber, or when both have the
    // same normal form (normalNumber with the home country code: "+48 601 234 567" is
    // 601234567); the first such slot in list order wins.
    std::optional<NumberMatch> identify(std::string_view number, bool skipShort) const;
    // The home country code of the normal forms ("48" until set); the caller checks it.
    void setHomeCountryCode(std::string_view code);
    std::string homeCountryCode() const;
    // "First Last (short type), Company" of the contact identify() finds, or the number.
    std::string contactLabel(std::string_view number, bool skipShort) const;
    // Type-ahead: the first view row whose last (first) name begins with `text`, each
    // character matching its lower- or upper-case form. -1 for the empty text.
    int findLastNamePrefix(std::string_view text) const;
    int findFirstNamePrefix(std::string_view text) const;

    // Unless row is -1, row becomes the selected row; then the selected view entry, or
    // nothing when the selection lies outside the view.
    std::optional<Kontakt> entryAt(int row);
    // The view entry at `row` without touching the selection (for drawing a grid).
    std::optional<Kontakt> viewEntry(int row) const;
    int viewCount() const;
    int count() const;  // entries in the list
    // Counts up with every change of the entries or their order (KsiazkaWidok follows it).
    std::uint64_t generation() const;
    std::int32_t nextId() const;

    int selectedRow() const;
    int visibleRows() const;
    int cursorRow() const;
    void setVisibleRows(int n);
    void setCursorRow(int n);
    bool moveDown();
    bool moveUp();
    void resetSelection();

    // 1 last name, first name; 2 first name, last name; 3 company, last name, first
    // name; negative: descending. Orders the list; the view keeps its entries, in the
    // new list order.
    int sortMode() const;
    void sort();
    // The same mode again reverses it; another mode takes its place. Then sort().
    void setSortMode(int mode);

    bool hasSeveralNumbers(int row) const;
    bool hasSeveralInternal(int row) const;
    bool hasSeveralExternal(int row) const;

    static bool isInternalNumber(std::string_view number) { return data::isInternalNumber(number); }
    // "tel.", "wewn.", "kom.", ... for the contact window's seven descriptions; else "".
    static std::string_view numberTypeShort(std::string_view description);

private:
    friend class KsiazkaWidok;
    struct State;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<State> s_;
};

}  // namespace data
