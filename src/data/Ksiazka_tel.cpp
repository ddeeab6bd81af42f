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
#include "data/Ksiazka_state.h"
#include "data/Numer_normalny.h"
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

using book_detail::Entry;
using book_detail::NumberIndex;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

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

namespace book_detail {

std::string lowerBytes(std::string bytes)
{
    for (char& c : bytes) {
        c = static_cast<char>(common::cp1250::toLower(static_cast<std::uint8_t>(c)));
    }
    return bytes;
}

namespace {

std::uint32_t headOf(std::string_view low)
{
    std::uint32_t head = 0;
    for (std::size_t i = 0; i < low.size() && i < 4; ++i) {
        head |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(low[i])) << (8 * i);
    }
    return head;
}

std::uint32_t headMask(std::size_t length)
{
    return length >= 4 ? 0xFFFFFFFFu : (1u << (8 * length)) - 1u;
}

}  // namespace

void Entry::derive()
{
    lowFirst = lowerBytes(toCp1250(c.firstName));
    lowLast = lowerBytes(toCp1250(c.lastName));
    lowCompany = lowerBytes(toCp1250(c.company));
    heads = {headOf(lowFirst), headOf(lowLast), headOf(lowCompany)};
    keysReady = false;
}

bool Entry::matches(std::string_view low, std::uint32_t head, std::uint32_t mask) const
{
    return ((heads[0] & mask) == head && startsWith(lowFirst, low)) ||
           ((heads[1] & mask) == head && startsWith(lowLast, low)) ||
           ((heads[2] & mask) == head && startsWith(lowCompany, low));
}

void Entry::makeKeys()
{
    if (!keysReady) {
        keyFirst = common::cp1250::collationKey(c.firstName);
        keyLast = common::cp1250::collationKey(c.lastName);
        keyCompany = common::cp1250::collationKey(c.company);
        keysReady = true;
    }
}

int ViewRows::size(const Entries& entries) const
{
    return all ? static_cast<int>(entries.size()) : static_cast<int>(positions.size());
}

const Entry* ViewRows::at(const Entries& entries, int row) const
{
    if (row < 0 || row >= size(entries)) {
        return nullptr;
    }
    const std::size_t pos = all ? static_cast<std::size_t>(row) : positions[static_cast<std::size_t>(row)];
    return pos < entries.size() ? &entries[pos] : nullptr;
}

int ViewRows::rowOf(std::uint32_t pos) const
{
    if (all) {
        return static_cast<int>(pos);
    }
    const auto it = std::lower_bound(positions.begin(), positions.end(), pos);
    return it != positions.end() && *it == pos ? static_cast<int>(it - positions.begin()) : -1;
}

bool ViewRows::passesRestriction(const Kontakt& c) const
{
    if (internalOnly && !externalOnly) {
        return c.hasInternal;
    }
    if (externalOnly && !internalOnly) {
        return c.hasExternal;
    }
    return true;
}

void ViewRows::build(const Entries& entries)
{
    positions.clear();
    all = filterText.empty() && !restricted();
    if (all) {
        return;
    }
    const std::string low = lowerBytes(common::cp1250::fromUtf8(filterText));
    const std::uint32_t head = headOf(low);
    const std::uint32_t mask = headMask(low.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.matches(low, head, mask) && passesRestriction(e.c)) {
            positions.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

void ViewRows::setFilter(const Entries& entries, std::string text, bool rowsCurrent)
{
    const std::string oldLow = lowerBytes(common::cp1250::fromUtf8(filterText));
    filterText = std::move(text);
    const std::string low = lowerBytes(common::cp1250::fromUtf8(filterText));
    if (!rowsCurrent || all || oldLow.empty() || !low.starts_with(oldLow)) {
        build(entries);
        return;
    }
    const std::uint32_t head = headOf(low);
    const std::uint32_t mask = headMask(low.size());
    std::erase_if(positions, [&](std::uint32_t pos) { return !entries[pos].matches(low, head, mask); });
}

void ViewRows::showAll()
{
    filterText.clear();
    internalOnly = false;
    externalOnly = false;
}

void ViewRows::remap(const std::vector<std::uint32_t>& newPos)
{
    for (std::uint32_t& p : positions) {
        p = newPos[p];
    }
    std::sort(positions.begin(), positions.end());
}

// Type-ahead runs once per key press, so the names are converted as it goes.
int ViewRows::findPrefix(const Entries& entries, std::string_view typedUtf8,
                         std::string Kontakt::*field) const
{
    if (typedUtf8.empty()) {
        return -1;
    }
    const std::string typed = common::cp1250::fromUtf8(typedUtf8);
    const int n = size(entries);
    for (int row = 0; row < n; ++row) {
        const std::string value = toCp1250(at(entries, row)->c.*field);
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

}  // namespace book_detail

void KsiazkaTel::State::indexEntry(std::size_t pos) const
{
    const Kontakt& c = entries[pos].c;
    const auto p = static_cast<std::uint32_t>(pos);
    for (std::size_t slot = 0; slot < c.numbers.size() && !c.numbers[slot].number.empty(); ++slot) {
        const auto s = static_cast<std::uint32_t>(slot);
        numberIndex.add(NumberIndex::hashOf(c.numbers[slot].number), p, s);
        if (const std::string normal = normalNumber(c.numbers[slot].number, countryCode); !normal.empty()) {
            normalIndex.add(NumberIndex::hashOf(normal), p, s);
        }
    }
}

void KsiazkaTel::State::ensureIndex() const
{
    if (indexReady) {
        return;
    }
    numberIndex.clear();
    normalIndex.clear();
    numberIndex.reserve(entries.size() * 2);
    normalIndex.reserve(entries.size() * 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        indexEntry(i);
    }
    indexReady = true;
}

void KsiazkaTel::State::ensureDuplicates()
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

void KsiazkaTel::State::listChanged()
{
    indexReady = false;
    duplicatesReady = false;
    ++generation;
}

void KsiazkaTel::State::append(Kontakt c)
{
    c.computeFlags();
    entries.emplace_back(std::move(c));
    if (indexReady) {
        indexEntry(entries.size() - 1);
    }
    if (duplicatesReady) {
        ++duplicates[duplicateKey(entries.back().c)];
    }
    ++generation;
}

namespace {

void forget(book_detail::KeySet& duplicates, const Kontakt& c)
{
    const auto it = duplicates.find(duplicateKey(c));
    if (it != duplicates.end() && --it->second <= 0) {
        duplicates.erase(it);
    }
}

}  // namespace

void KsiazkaTel::State::eraseAt(std::size_t pos)
{
    if (duplicatesReady) {
        forget(duplicates, entries[pos].c);
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pos));
    if (indexReady) {
        numberIndex.erasePos(static_cast<std::uint32_t>(pos));
        normalIndex.erasePos(static_cast<std::uint32_t>(pos));
    }
    ++generation;
}

void KsiazkaTel::State::replaceAt(std::size_t pos, Kontakt c)
{
    Entry& e = entries[pos];
    if (duplicatesReady) {
        forget(duplicates, e.c);
        ++duplicates[duplicateKey(c)];
    }
    e.c = std::move(c);
    e.derive();
    if (indexReady) {
        numberIndex.dropPos(static_cast<std::uint32_t>(pos));
        normalIndex.dropPos(static_cast<std::uint32_t>(pos));
        indexEntry(pos);
    }
    ++generation;
}

std::size_t KsiazkaTel::State::removeIf(const std::function<bool(const Kontakt&)>& pred)
{
    const auto it = std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return pred(e.c); });
    const auto n = static_cast<std::size_t>(entries.end() - it);
    entries.erase(it, entries.end());
    if (n != 0) {
        listChanged();
    }
    return n;
}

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
    book_detail::Entries sorted;
    sorted.reserve(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newPos[order[i]] = static_cast<std::uint32_t>(i);
        sorted.push_back(std::move(entries[order[i]]));
    }
    entries = std::move(sorted);
    ++generation;
    // The view keeps its entries, in the new list order.
    view.remap(newPos);
    if (indexReady) {
        numberIndex.remap(newPos);
        normalIndex.remap(newPos);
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
    std::uint32_t bestPos = 0;
    std::uint32_t bestSlot = 0;
    const auto consider = [&](std::string_view key) {
        numberIndex.forEach(NumberIndex::hashOf(key), [&](std::uint32_t pos, std::uint32_t slot) {
            if (entries[pos].c.numbers[slot].number != key) {
                return;  // another number with the same hash
            }
            const int row = wholeList ? static_cast<int>(pos) : view.rowOf(pos);
            if (row >= 0 && (row < bestRow || (row == bestRow && slot < bestSlot))) {
                bestRow = row;
                bestPos = pos;
                bestSlot = slot;
            }
        });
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
    if (bestRow == INT_MAX) {
        return -1;
    }
    if (outDescription != nullptr) {
        *outDescription = entries[bestPos].c.numbers[bestSlot].description;
    }
    return bestRow;
}

int KsiazkaTel::State::identify(std::string_view number, std::string* outDescription, bool skipShort) const
{
    std::string exactDescription;
    const int exact = findByNumber(number, &exactDescription, skipShort, true);
    // The same telephone written another way: the first slot in list order with the same
    // normal form, unless the rules above found one that stands before it.
    const std::string normal = normalNumber(number, countryCode);
    std::uint32_t bestPos = UINT32_MAX;
    std::uint32_t bestSlot = 0;
    if (!normal.empty()) {
        ensureIndex();
        normalIndex.forEach(NumberIndex::hashOf(normal), [&](std::uint32_t pos, std::uint32_t slot) {
            if (pos > bestPos || (pos == bestPos && slot >= bestSlot)) {
                return;
            }
            if (normalNumber(entries[pos].c.numbers[slot].number, countryCode) == normal) {
                bestPos = pos;
                bestSlot = slot;
            }
        });
    }
    if (bestPos != UINT32_MAX && (exact < 0 || static_cast<int>(bestPos) < exact)) {
        if (outDescription != nullptr) {
            *outDescription = entries[bestPos].c.numbers[bestSlot].description;
        }
        return static_cast<int>(bestPos);
    }
    if (exact >= 0 && outDescription != nullptr) {
        *outDescription = std::move(exactDescription);
    }
    return exact;
}

KsiazkaTel::KsiazkaTel() : s_(std::make_unique<State>())
{
    s_->countryCode = std::string(kDefaultCountryCode);
}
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
    s_->replaceAt(static_cast<std::size_t>(it - s_->entries.begin()), std::move(c));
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
    s_->eraseAt(static_cast<std::size_t>(e - s_->entries.data()));
    if (s_->selectedRow == static_cast<int>(s_->entries.size()) && s_->selectedRow > 0) {
        --s_->selectedRow;
    }
    s_->showAll();
}

bool KsiazkaTel::removeLocal(std::int32_t localId)
{
    const std::lock_guard lock(mutex_);
    if (localId == 0) {
        return false;  // 0 marks global contacts: they go on the server's word only
    }
    const auto it = std::find_if(s_->entries.begin(), s_->entries.end(),
                                 [&](const Entry& e) { return e.c.localId == localId; });
    if (it == s_->entries.end()) {
        return false;
    }
    s_->eraseAt(static_cast<std::size_t>(it - s_->entries.begin()));
    if (s_->selectedRow >= static_cast<int>(s_->entries.size()) && s_->selectedRow > 0) {
        s_->selectedRow = static_cast<int>(s_->entries.size()) - 1;
    }
    s_->showAll();
    return true;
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
    s_->eraseAt(static_cast<std::size_t>(it - s_->entries.begin()));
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
    s_->selectedRow = 0;
    s_->cursorRow = 0;
    // The book's own view always holds rows of the current entries.
    s_->view.setFilter(s_->entries, std::string(common::utf8::truncate(text, kFilterMax)), true);
}

void KsiazkaTel::refilter()
{
    const std::lock_guard lock(mutex_);
    filter(std::string(s_->view.filterText));
}

bool KsiazkaTel::hasFilter() const
{
    const std::lock_guard lock(mutex_);
    return !s_->view.filterText.empty();
}

void KsiazkaTel::showInternalOnly()
{
    const std::lock_guard lock(mutex_);
    s_->view.internalOnly = true;
    s_->view.externalOnly = false;
    s_->view.filterText.clear();
    s_->buildView();
}

void KsiazkaTel::showExternalOnly()
{
    const std::lock_guard lock(mutex_);
    s_->view.externalOnly = true;
    s_->view.internalOnly = false;
    s_->view.filterText.clear();
    s_->buildView();
}

bool KsiazkaTel::isInternalOnly() const
{
    const std::lock_guard lock(mutex_);
    return s_->view.internalOnly;
}

bool KsiazkaTel::isExternalOnly() const
{
    const std::lock_guard lock(mutex_);
    return s_->view.externalOnly;
}

void KsiazkaTel::setHomeCountryCode(std::string_view code)
{
    const std::lock_guard lock(mutex_);
    if (code != s_->countryCode) {
        s_->countryCode = std::string(code);
        s_->indexReady = false;  // the normal forms change with it
    }
}

std::string KsiazkaTel::homeCountryCode() const
{
    const std::lock_guard lock(mutex_);
    return s_->countryCode;
}

std::uint64_t KsiazkaTel::generation() const
{
    const std::lock_guard lock(mutex_);
    return s_->generation;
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
    const int pos = s_->identify(number, &description, skipShort);
    if (pos < 0) {
        return std::nullopt;
    }
    return NumberMatch{s_->entries[static_cast<std::size_t>(pos)].c, std::move(description)};
}

std::string KsiazkaTel::contactLabel(std::string_view number, bool skipShort) const
{
    const std::lock_guard lock(mutex_);
    std::string description;
    const int pos = s_->identify(number, &description, skipShort);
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
    return s_->view.findPrefix(s_->entries, text, &Kontakt::lastName);
}

int KsiazkaTel::findFirstNamePrefix(std::string_view text) const
{
    const std::lock_guard lock(mutex_);
    return s_->view.findPrefix(s_->entries, text, &Kontakt::firstName);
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
