/*
 * Keeps the book's contacts and notes in two id-keyed maps and mirrors them to a tagged file. load
 * replaces the maps from the file; each changing call first updates the maps, then saves the whole
 * book, and when the save fails it undoes its change and reports kRefused, so the maps match the
 * last good save. Ids come from a counter stored with the book.
 */
#include "bookserver/BookData.h"

#include <optional>
#include <utility>

#include "bookserver/Wire.h"
#include "common/FileIo.h"
#include "common/TaggedFile.h"

namespace bookserver {

namespace {

// File tags: the id counter, then one field per contact (id + body) and per note (id + text).
constexpr std::uint32_t kTagNextId = 1;
constexpr std::uint32_t kTagContact = 2;
constexpr std::uint32_t kTagNote = 3;

// Prefixes the value with the id as four little-endian bytes, the layout load reads back for
// contact and note fields.
std::string withId(std::int32_t id, const std::string& value)
{
    std::string out;
    wire::putLe32(out, static_cast<std::uint32_t>(id));
    out += value;
    return out;
}

}  // namespace

bool BookData::load()
{
    if (file_.empty()) {
        return true;  // a book kept in memory only: whatever was seeded stays
    }
    // The maps are cleared before the read, so a file that exists but cannot be read leaves an
    // empty book and returns false.
    contacts_.clear();
    notes_.clear();
    nextId_ = 0;
    const auto file = common::readFile(file_);
    if (file.status == common::ReadStatus::Missing) {
        return true;
    }
    if (!file.ok()) {
        return false;
    }
    common::TaggedReader reader(file.data);
    // Reading stops at the first item that is not a field; fields with another tag or size are
    // skipped, and a later field for the same id replaces an earlier one.
    while (reader.next() == common::TaggedReader::Item::Field) {
        const std::string_view v = reader.value();
        if (reader.tag() == kTagNextId && v.size() == 4) {
            nextId_ = static_cast<std::int32_t>(reader.valueU32());
        } else if (reader.tag() == kTagContact && v.size() == 4 + wire::kBodySize) {
            contacts_[static_cast<std::int32_t>(wire::le32(v.data()))] = std::string(v.substr(4));
        } else if (reader.tag() == kTagNote && v.size() >= 4 && v.size() < 4 + wire::kNoteWidth) {
            notes_[static_cast<std::int32_t>(wire::le32(v.data()))] = std::string(v.substr(4));
        }
    }
    // Never hand out an id that a stored contact already has.
    if (!contacts_.empty() && contacts_.rbegin()->first > nextId_) {
        // For example, a saved counter of 3 with a stored contact 7 becomes 7, so the next add
        // gets 8.
        nextId_ = contacts_.rbegin()->first;
    }
    return true;
}

bool BookData::save() const
{
    if (file_.empty()) {
        return true;
    }
    common::TaggedWriter w;
    w.u32(kTagNextId, static_cast<std::uint32_t>(nextId_));
    for (const auto& [id, body] : contacts_) {
        w.field(kTagContact, withId(id, body));
    }
    for (const auto& [id, text] : notes_) {
        w.field(kTagNote, withId(id, text));
    }
    return common::writeFileAtomic(file_, w.bytes());
}

bool BookData::duplicateOf(const std::string& body, std::int32_t except) const
{
    const std::string key = wire::identityOf(body);
    for (const auto& [id, other] : contacts_) {
        if (id != except && wire::identityOf(other) == key) {
            return true;
        }
    }
    return false;
}

BookData::Added BookData::add(const std::string& body)
{
    if (duplicateOf(body, 0)) {
        return {kRefused, 0};
    }
    const std::int32_t id = addWithoutSaving(body);
    if (!save()) {
        contacts_.erase(id);
        // Undoing the increment makes the next add reuse the id that was never saved.
        --nextId_;
        return {kRefused, 0};
    }
    return {kOk, id};
}

std::int32_t BookData::addWithoutSaving(const std::string& body)
{
    // Pre-increment from a counter of 0 hands out 1, 2, 3 and so on.
    contacts_[++nextId_] = body;
    return nextId_;
}

std::uint32_t BookData::edit(std::int32_t id, const std::string& body)
{
    const auto it = contacts_.find(id);
    if (it == contacts_.end()) {
        return kNotFound;
    }
    // Excluding the contact's own id lets an edit keep the same first name, last name and company.
    if (duplicateOf(body, id)) {
        return kRefused;
    }
    // The old body is kept so a failed save can put it back.
    std::string old = std::exchange(it->second, body);
    if (!save()) {
        it->second = std::move(old);
        return kRefused;
    }
    return kOk;
}

std::uint32_t BookData::remove(std::int32_t id, bool& hadNote)
{
    hadNote = false;
    const auto it = contacts_.find(id);
    if (it == contacts_.end()) {
        return kNotFound;
    }
    std::string body = std::move(it->second);
    contacts_.erase(it);
    const auto note = notes_.find(id);
    std::string noteText;
    if (note != notes_.end()) {
        hadNote = true;
        noteText = std::move(note->second);
        notes_.erase(note);
    }
    if (!save()) {
        contacts_[id] = std::move(body);
        if (hadNote) {
            notes_[id] = std::move(noteText);
        }
        // Reset so that a refused removal never tells the caller a note went away.
        hadNote = false;
        return kRefused;
    }
    return kOk;
}

std::uint32_t BookData::setNote(std::int32_t id, const std::string& text)
{
    if (contacts_.count(id) == 0) {
        return kNotFound;
    }
    const auto it = notes_.find(id);
    // The old note, or its absence, is kept so a failed save can restore exactly that state.
    const std::optional<std::string> before = it == notes_.end() ? std::nullopt : std::optional(it->second);
    if (text.empty()) {
        notes_.erase(id);
    } else {
        notes_[id] = text;
    }
    if (!save()) {
        if (before) {
            notes_[id] = *before;
        } else {
            notes_.erase(id);
        }
        return kRefused;
    }
    return kOk;
}

}  // namespace bookserver
