#include "data/Ksiazka_tel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "common/Utf8.h"
#include "data/Ksiazka_file.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

struct ShortForm {
    std::string_view description;
    std::string_view shortForm;
};

constexpr std::array<ShortForm, 7> kShortForms = {{{"rovizov", "tel."},
                                                   {"wewnętrzny", "wewn."},
                                                   {"komórkowy", "kom."},
                                                   {"dom", "dom"},
                                                   {"praca", "praca"},
                                                   {"fax", "fax"},
                                                   {"inny", "inny"}}};

std::string lowerBytes(std::string bytes)
{
    for (char& c : bytes) {
        c = static_cast<char>(common::cp1250::toLower(static_cast<std::uint8_t>(c)));
    }
    return bytes;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A list entry: the contact and what searching and sorting need of it, computed once.
struct Entry {
    Kontakt c;
    std::string lowFirst;  // lower-cased Windows-1250: the filter compares these
    std::string lowLast;
    std::string lowCompany;
    std::string keyFirst;  // collation keys, made by the first sort that needs them
    std::string keyLast;
    std::string keyCompany;
    bool keysReady = false;

    explicit Entry(Kontakt contact) : c(std::move(contact)) { derive(); }

    void derive()
    {
        lowFirst = lowerBytes(toCp1250(c.firstName));
        lowLast = lowerBytes(toCp1250(c.lastName));
        lowCompany = lowerBytes(toCp1250(c.company));
        keysReady = false;
    }

    void makeKeys()
    {
        if (!keysReady) {
            keyFirst = common::cp1250::collationKey(c.firstName);
            keyLast = common::cp1250::collationKey(c.lastName);
            keyCompany = common::cp1250::collationKey(c.company);
            keysReady = true;
        }
    }
};

struct Hit {
    std::uint32_t pos;
    std::uint32_t slot;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using NumberMap = std::unordered_map<std::string, std::vector<Hit>, StringHash, std::equal_to<>>;
using KeySet = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

std::string duplicateKey(const Kontakt& c)
{
    std::string key;
    key.reserve(c.firstName.size() + c.lastName.size() + c.company.size() + 16);
    key.append(c.firstName).append(1, '\0').append(c.lastName).append(1, '\0');
    key.append(c.company).append(1, '\0').append(std::to_string(c.globalId));
    return key;
}

// Sort keys compared in the order a mode gives them.
int compareEntries(const Entry& a, const Entry& b, int mode)
{
    using K = std::string Entry::*;
    static constexpr std::array<std::array<K, 3>, 3> kOrder = {{
        {&Entry::keyLast, &Entry::keyFirst, nullptr},
        {&Entry::keyFirst, &Entry::keyLast, nullptr},
        {&Entry::keyCompany, &Entry::keyLast, &Entry::keyFirst},
    }};
    for (const K key : kOrder[static_cast<std::size_t>(mode - 1)]) {
        if (key == nullptr) {
            break;
        }
        if (const int r = (a.*key).compare(b.*key); r != 0) {
            return r;
        }
    }
    return 0;
}

bool validMode(int mode)
{
    return mode != 0 && mode >= -3 && mode <= 3;
}

}  // namespace

struct KsiazkaTel::State {
    std::vector<Entry> entries;
    std::int32_t nextId = 0;

    // The view: every entry (viewAll) or the listed positions, ascending.
    bool viewAll = true;
    std::vector<std::uint32_t> view;
    std::string filterText;
    bool internalOnly = false;
    bool externalOnly = false;

    int selectedRow = 0;
    int visibleRows = 0;
    int cursorRow = 0;
    int sortMode = 1;

    // Number -> slots holding it (only slots before a contact's first empty one).
    mutable NumberMap numberIndex;
    mutable bool indexReady = false;
    // First name, last name, company and globalId of every entry, for addLocal.
    KeySet duplicates;
    bool duplicatesReady = false;

    DamagedFiles damaged;

    int viewSize() const
    {
        return viewAll ? static_cast<int>(entries.size()) : static_cast<int>(view.size());
    }

    const Entry* atRow(int row) const
    {
        if (row < 0 || row >= viewSize()) {
            return nullptr;
        }
        return &entries[viewAll ? static_cast<std::size_t>(row) : view[static_cast<std::size_t>(row)]];
    }

    int rowOf(std::uint32_t pos) const
    {
        if (viewAll) {
            return static_cast<int>(pos);
        }
        const auto it = std::lower_bound(view.begin(), view.end(), pos);
        return it != view.end() && *it == pos ? static_cast<int>(it - view.begin()) : -1;
    }

    bool passesRestriction(const Kontakt& c) const
    {
        if (internalOnly && !externalOnly) {
            return c.hasInternal;
        }
        if (externalOnly && !internalOnly) {
            return c.hasExternal;
        }
        return true;
    }

    void buildView()
    {
        const bool restricted = internalOnly != externalOnly;
        view.clear();
        viewAll = filterText.empty() && !restricted;
        if (viewAll) {
            return;
        }
        const std::string low = lowerBytes(common::cp1250::fromUtf8(filterText));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const bool textMatch =
                startsWith(e.lowFirst, low) || startsWith(e.lowLast, low) || startsWith(e.lowCompany, low);
            if (textMatch && passesRestriction(e.c)) {
                view.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }

    void showAll()
    {
        filterText.clear();
        internalOnly = false;
        externalOnly = false;
        buildView();
    }

    void indexEntry(std::size_t pos) const
    {
        const Kontakt& c = entries[pos].c;
        for (std::size_t slot = 0; slot < c.numbers.size() && !c.numbers[slot].number.empty(); ++slot) {
            numberIndex[c.numbers[slot].number].push_back(
                {static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(slot)});
        }
    }

    void ensureIndex() const
    {
        if (indexReady) {
            return;
        }
        numberIndex.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            indexEntry(i);
        }
        indexReady = true;
    }

    void ensureDuplicates()
    {
        if (duplicatesReady) {
            return;
        }
        duplicates.clear();
        for (const Entry& e : entries) {
            ++duplicates[duplicateKey(e.c)];
        }
        duplicatesReady = true;
    }

    // Positions moved or went away: the derived tables are made again when next needed.
    void listChanged()
    {
        indexReady = false;
        duplicatesReady = false;
    }

    void append(Kontakt c)
    {
        c.computeFlags();
        entries.emplace_back(std::move(c));
        if (indexReady) {
            indexEntry(entries.size() - 1);
        }
        if (duplicatesReady) {
            ++duplicates[duplicateKey(entries.back().c)];
        }
    }

    template <typename Pred>
    std::size_t removeIf(Pred pred)
    {
        const auto it =
            std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return pred(e.c); });
        const auto n = static_cast<std::size_t>(entries.end() - it);
        entries.erase(it, entries.end());
        if (n != 0) {
            listChanged();
        }
        return n;
    }

    void sort();
    // A view row, or with `wholeList` a list position.
    int findByNumber(std::string_view number, std::string* outDescription, bool skipShort,
                     bool wholeList) const;
    int findPrefix(std::string_view text, std::string Kontakt::*field) const;
};

void KsiazkaTel::State::sort()
{
    const int mode = sortMode < 0 ? -sortMode : sortMode;
    const bool descending = sortMode < 0;
    for (Entry& e : entries) {
        e.makeKeys();
    }
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    // Equal keys end in no particular order; a stable sort keeps them as they were.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int r = compareEntries(entries[a], entries[b], mode);
        return descending ? r > 0 : r < 0;
    });
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i) {
        moved = order[i] != i;
    }
    if (!moved) {
        return;
    }
    std::vector<std::uint32_t> newPos(entries.size());
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newPos[order[i]] = static_cast<std::uint32_t>(i);
        sorted.push_back(std::move(entries[order[i]]));
    }
    entries = std::move(sorted);
    // The view keeps its entries, in the new list order.
    for (std::uint32_t& p : view) {
        p = newPos[p];
    }
    std::sort(view.begin(), view.end());
    if (indexReady) {
        for (auto& [number, hits] : numberIndex) {
            for (Hit& h : hits) {
                h.pos = newPos[h.pos];
            }
        }
    }
}

int KsiazkaTel::State::findByNumber(std::string_view number, std::string* outDescription, bool skipShort,
                                    bool wholeList) const
{
    if (number.empty()) {
        return -1;
    }
    ensureIndex();
    int bestRow = INT_MAX;
    const Hit* best = nullptr;
    const auto consider = [&](std::string_view key) {
        const auto it = numberIndex.find(key);
        if (it == numberIndex.end()) {
            return;
        }
        for (const Hit& h : it->second) {
            const int row = wholeList ? static_cast<int>(h.pos) : rowOf(h.pos);
            if (row >= 0 && (row < bestRow || (row == bestRow && h.slot < best->slot))) {
                bestRow = row;
                best = &h;
            }
        }
    };
    // A slot equal to the number; a one- or two-digit caller ID over a city line is not
    // taken for an extension.
    if (!skipShort || number.size() >= 3) {
        consider(number);
    }
    // An incoming number with the access digit finds the contact stored without it.
    if (number.size() >= 4 && number[0] == '0') {
        consider(number.substr(1));
    }
    if (best == nullptr) {
        return -1;
    }
    if (outDescription != nullptr) {
        *outDescription = entries[best->pos].c.numbers[best->slot].description;
    }
    return bestRow;
}

// Type-ahead runs once per key press, so the names are converted as it goes.
int KsiazkaTel::State::findPrefix(std::string_view text, std::string Kontakt::*field) const
{
    if (text.empty()) {
        return -1;
    }
    const std::string typed = common::cp1250::fromUtf8(text);
    const int n = viewSize();
    for (int row = 0; row < n; ++row) {
        const std::string value = toCp1250(atRow(row)->c.*field);
        if (value.size() < typed.size()) {
            continue;
        }
        bool agrees = true;
        for (std::size_t i = 0; i < typed.size() && agrees; ++i) {
            const auto t = static_cast<std::uint8_t>(typed[i]);
            const auto v = static_cast<std::uint8_t>(value[i]);
            agrees = v == common::cp1250::toLower(t) || v == common::cp1250::toUpper(t);
        }
        if (agrees) {
            return row;
        }
    }
    return -1;
}

KsiazkaTel::KsiazkaTel() : s_(std::make_unique<State>()) {}
KsiazkaTel::~KsiazkaTel() = default;

std::unique_lock<std::recursive_mutex> KsiazkaTel::hold() const
{
    return std::unique_lock(mutex_);
}

bool KsiazkaTel::load(const std::filesystem::path& path)
{
    const std::lock_guard lock(mutex_);
    s_->removeIf([](const Kontakt& c) { return !c.isGlobal(); });
    s_->buildView();
    const common::ReadResult file = common::readFile(path, kMaxRecordFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return false;
    }
    if (file.ok() && loadBytes(file.data)) {
        return true;
    }
    // What was not read would be lost with the next save.
    s_->damaged.report(path, common::localNow());
    return false;
}

std::vector<DamagedFile> KsiazkaTel::takeDamagedFiles()
{
    const std::lock_guard lock(mutex_);
    return s_->damaged.take();
}

bool KsiazkaTel::loadBytes(std::string_view bytes)
{
    const std::lock_guard lock(mutex_);
    std::vector<Entry> read;
    BookFileResult file;
    const bool ok = readReserved<Kontakt>(read, [&](const std::function<void(Kontakt &&)>& sink) {
        file = readBookFile(bytes, sink);
        return file.ok;
    });
    s_->entries = std::move(read);
    if (file.hasNextId) {
        s_->nextId = file.nextId;
    }
    s_->listChanged();
    s_->showAll();
    return ok;
}

bool KsiazkaTel::save(const std::filesystem::path& path) const
{
    return common::writeFileAtomic(path, toBytes());
}

std::string KsiazkaTel::toBytes() const
{
    const std::lock_guard lock(mutex_);
    BookFileWriter out(s_->nextId, s_->entries.size());
    for (const Entry& e : s_->entries) {
        out.add(e.c);
    }
    return out.take();
}

KsiazkaTel::AddResult KsiazkaTel::addLocal(const Kontakt& contact)
{
    const std::lock_guard lock(mutex_);
    Kontakt c = contact;
    c.fit();
    s_->ensureDuplicates();
    if (s_->duplicates.find(duplicateKey(c)) != s_->duplicates.end()) {
        return AddResult::Duplicate;
    }
    // Ids are never reused; wrapping after 2^31 adds is the only way back to old ones.
    s_->nextId = static_cast<std::int32_t>(static_cast<std::uint32_t>(s_->nextId) + 1u);
    c.localId = s_->nextId;
    s_->append(std::move(c));
    s_->showAll();
    return AddResult::Added;
}

void KsiazkaTel::addGlobal(const Kontakt& contact)
{
    const std::lock_guard lock(mutex_);
    if (contact.globalId == 0) {
        return;  // would pass for a local contact and end up in the file
    }
    Kontakt c = contact;
    c.fit();
    c.localId = 0;
    s_->append(std::move(c));
    s_->showAll();
}

KsiazkaTel::UpdateResult KsiazkaTel::update(const Kontakt& contact)
{
    const std::lock_guard lock(mutex_);
    if (contact.localId == 0) {
        return UpdateResult::NotFound;  // global contacts have localId 0; they change on the server
    }
    const auto it = std::find_if(s_->entries.begin(), s_->entries.end(),
                                 [&](const Entry& e) { return e.c.localId == contact.localId; });
    if (it == s_->entries.end()) {
        return UpdateResult::NotFound;
    }
    Kontakt c = contact;
    c.fit();
    c.localId = it->c.localId;
    c.globalId = it->c.globalId;
    c.computeFlags();
    it->c = std::move(c);
    it->derive();
    s_->listChanged();
    s_->showAll();
    return UpdateResult::Updated;
}

void KsiazkaTel::removeEntry(int row)
{
    const std::lock_guard lock(mutex_);
    const Entry* e = s_->atRow(row);
    if (e == nullptr) {
        return;
    }
    s_->entries.erase(s_->entries.begin() + (e - s_->entries.data()));
    s_->listChanged();
    if (s_->selectedRow == static_cast<int>(s_->entries.size()) && s_->selectedRow > 0) {
        --s_->selectedRow;
    }
    s_->showAll();
}

bool KsiazkaTel::removeGlobal(std::int32_t globalId)
{
    const std::lock_guard lock(mutex_);
    if (globalId == 0) {
        return false;  // 0 marks local contacts: never remove those on the server's word
    }
    const auto it = std::find_if(s_->entries.begin(), s_->entries.end(),
                                 [&](const Entry& e) { return e.c.globalId == globalId; });
    if (it == s_->entries.end()) {
        return false;
    }
    s_->entries.erase(it);
    s_->listChanged();
    s_->buildView();
    return true;
}

void KsiazkaTel::removeGlobals()
{
    const std::lock_guard lock(mutex_);
    s_->removeIf([](const Kontakt& c) { return c.isGlobal(); });
    s_->buildView();
}

void KsiazkaTel::clear()
{
    const std::lock_guard lock(mutex_);
    s_->entries.clear();
    s_->listChanged();
    s_->buildView();
}

int KsiazkaTel::showAll()
{
    const std::lock_guard lock(mutex_);
    s_->showAll();
    return s_->viewSize();
}

void KsiazkaTel::filter(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    s_->filterText = std::string(common::utf8::truncate(text, kFilterMax));
    s_->selectedRow = 0;
    s_->cursorRow = 0;
    s_->buildView();
}

void KsiazkaTel::refilter()
{
    const std::lock_guard lock(mutex_);
    filter(std::string(s_->filterText));
}

bool KsiazkaTel::hasFilter() const
{
    const std::lock_guard lock(mutex_);
    return !s_->filterText.empty();
}

void KsiazkaTel::showInternalOnly()
{
    const std::lock_guard lock(mutex_);
    s_->internalOnly = true;
    s_->externalOnly = false;
    s_->filterText.clear();
    s_->buildView();
}

void KsiazkaTel::showExternalOnly()
{
    const std::lock_guard lock(mutex_);
    s_->externalOnly = true;
    s_->internalOnly = false;
    s_->filterText.clear();
    s_->buildView();
}

bool KsiazkaTel::isInternalOnly() const
{
    const std::lock_guard lock(mutex_);
    return s_->internalOnly;
}

bool KsiazkaTel::isExternalOnly() const
{
    const std::lock_guard lock(mutex_);
    return s_->externalOnly;
}

int KsiazkaTel::findByNumber(std::string_view number, std::string* outDescription, bool skipShort) const
{
    const std::lock_guard lock(mutex_);
    return s_->findByNumber(number, outDescription, skipShort, false);
}

std::optional<NumberMatch> KsiazkaTel::identify(std::string_view number, bool skipShort) const
{
    const std::lock_guard lock(mutex_);
    std::string description;
    const int pos = s_->findByNumber(number, &description, skipShort, true);
    if (pos < 0) {
        return std::nullopt;
    }
    return NumberMatch{s_->entries[static_cast<std::size_t>(pos)].c, std::move(description)};
}

std::string KsiazkaTel::contactLabel(std::string_view number, bool skipShort) const
{
    const std::lock_guard lock(mutex_);
    std::string description;
    const int pos = s_->findByNumber(number, &description, skipShort, true);
    if (pos < 0) {
        return std::string(number);
    }
    const Kontakt& c = s_->entries[static_cast<std::size_t>(pos)].c;
    std::string label = joinNames(c.firstName, c.lastName);
    // Descriptions without a short form (the imports' capitalised ones) add nothing,
    // rather than an empty pair of brackets.
    if (const std::string_view shortForm = numberTypeShort(description); !shortForm.empty()) {
        label.append(" (").append(shortForm).append(")");
    }
    if (!c.company.empty() && !label.empty()) {
        label += ", ";
    }
    label += c.company;
    return std::string(common::utf8::truncate(label, kLabelMax));
}

int KsiazkaTel::findLastNamePrefix(std::string_view text) const
{
    const std::lock_guard lock(mutex_);
    return s_->findPrefix(text, &Kontakt::lastName);
}

int KsiazkaTel::findFirstNamePrefix(std::string_view text) const
{
    const std::lock_guard lock(mutex_);
    return s_->findPrefix(text, &Kontakt::firstName);
}

std::optional<Kontakt> KsiazkaTel::entryAt(int row)
{
    const std::lock_guard lock(mutex_);
    if (row != -1) {
        s_->selectedRow = row;
    }
    const Entry* e = s_->atRow(s_->selectedRow);
    return e != nullptr ? std::optional<Kontakt>(e->c) : std::nullopt;
}

std::optional<Kontakt> KsiazkaTel::viewEntry(int row) const
{
    const std::lock_guard lock(mutex_);
    const Entry* e = s_->atRow(row);
    return e != nullptr ? std::optional<Kontakt>(e->c) : std::nullopt;
}

int KsiazkaTel::viewCount() const
{
    const std::lock_guard lock(mutex_);
    return s_->viewSize();
}

int KsiazkaTel::count() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(s_->entries.size());
}

std::int32_t KsiazkaTel::nextId() const
{
    const std::lock_guard lock(mutex_);
    return s_->nextId;
}

int KsiazkaTel::selectedRow() const
{
    const std::lock_guard lock(mutex_);
    return s_->selectedRow;
}

int KsiazkaTel::visibleRows() const
{
    const std::lock_guard lock(mutex_);
    return s_->visibleRows;
}

int KsiazkaTel::cursorRow() const
{
    const std::lock_guard lock(mutex_);
    return s_->cursorRow;
}

void KsiazkaTel::setVisibleRows(int n)
{
    const std::lock_guard lock(mutex_);
    s_->visibleRows = n;
}

void KsiazkaTel::setCursorRow(int n)
{
    const std::lock_guard lock(mutex_);
    s_->cursorRow = n;
}

bool KsiazkaTel::moveDown()
{
    const std::lock_guard lock(mutex_);
    State& s = *s_;
    const int n = s.viewSize();
    if (s.cursorRow < s.visibleRows - 1 && s.cursorRow < n - 1) {
        ++s.cursorRow;
    }
    if (s.selectedRow >= n - 1) {
        return false;
    }
    ++s.selectedRow;
    return true;
}

bool KsiazkaTel::moveUp()
{
    const std::lock_guard lock(mutex_);
    State& s = *s_;
    if (s.cursorRow > 0) {
        --s.cursorRow;
    }
    if (s.selectedRow <= 0) {
        return false;
    }
    --s.selectedRow;
    return true;
}

void KsiazkaTel::resetSelection()
{
    const std::lock_guard lock(mutex_);
    s_->selectedRow = 0;
    s_->cursorRow = 0;
}

int KsiazkaTel::sortMode() const
{
    const std::lock_guard lock(mutex_);
    return s_->sortMode;
}

void KsiazkaTel::sort()
{
    const std::lock_guard lock(mutex_);
    s_->sort();
}

void KsiazkaTel::setSortMode(int mode)
{
    const std::lock_guard lock(mutex_);
    if (!validMode(mode)) {
        return;
    }
    s_->sortMode = mode == s_->sortMode ? -s_->sortMode : mode;
    s_->sort();
}

bool KsiazkaTel::hasSeveralNumbers(int row) const
{
    const std::lock_guard lock(mutex_);
    const Entry* e = s_->atRow(row);
    return e != nullptr && e->c.numberCount() > 1;
}

bool KsiazkaTel::hasSeveralInternal(int row) const
{
    const std::lock_guard lock(mutex_);
    const Entry* e = s_->atRow(row);
    return e != nullptr && e->c.internalCount() > 1;
}

bool KsiazkaTel::hasSeveralExternal(int row) const
{
    const std::lock_guard lock(mutex_);
    const Entry* e = s_->atRow(row);
    return e != nullptr && e->c.externalCount() > 1;
}

std::string_view KsiazkaTel::numberTypeShort(std::string_view description)
{
    for (const ShortForm& f : kShortForms) {
        if (f.description == description) {
            return f.shortForm;
        }
    }
    return {};
}

}  // namespace data
