#include "data/Notatki.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/FileIo.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

enum Tag : std::uint32_t { kLocalKey = 1, kText = 2, kGlobalKey = 4 };

bool matches(const Notatka& n, std::int32_t localId, std::int32_t globalId, bool isGlobal)
{
    return n.isGlobal == isGlobal &&
           ((n.localKey != 0 && n.localKey == localId) || (n.globalKey != 0 && n.globalKey == globalId));
}

// The reader's limit in bytes for a known tag, 0 for an unknown one.
std::uint32_t limitOf(std::uint32_t tag)
{
    switch (tag) {
        case kLocalKey:
        case kGlobalKey:
            return 4;
        case kText:
            return static_cast<std::uint32_t>(Notatka::kTextMax);
        default:
            return 0;
    }
}

void readField(Notatka& note, const RecordReader& in)
{
    switch (in.tag()) {
        case kLocalKey:
            note.localKey = static_cast<std::int32_t>(in.valueU32());
            break;
        case kGlobalKey:
            note.globalKey = static_cast<std::int32_t>(in.valueU32());
            break;
        default:
            note.text = textFromField(in.value(), Notatka::kTextMax);
            break;  // the last text wins
    }
}

// Gives each note of a notes file that belongs to a contact to `sink`; false when a malformed
// field ended the reading. A note with both keys 0 matches no contact and is never shown: it
// is not kept, so a file of bare record starts costs nothing.
template <typename Sink>
bool readNotes(std::string_view bytes, const Sink& sink)
{
    return readRecords<Notatka>(
        bytes, limitOf, readField, [](const Notatka& n) { return n.localKey != 0 || n.globalKey != 0; },
        sink);
}

}  // namespace

std::unique_lock<std::recursive_mutex> Notatki::hold() const
{
    return std::unique_lock(mutex_);
}

bool Notatki::load(const std::filesystem::path& path)
{
    const std::lock_guard lock(mutex_);
    removeLocalNotes();
    const common::ReadResult file = common::readFile(path, kMaxRecordFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return false;
    }
    if (file.ok()) {
        fileName_ = path;
        if (loadBytes(file.data)) {
            return true;
        }
    }
    // Notes are saved right after each edit: what was not read would be gone with it.
    damaged_.report(path, common::localNow());
    return false;
}

bool Notatki::loadBytes(std::string_view bytes)
{
    const std::lock_guard lock(mutex_);
    std::vector<Notatka> read;
    const bool ok = readReserved<Notatka>(read, [&](const auto& sink) { return readNotes(bytes, sink); });
    notes_ = std::move(read);
    return ok;
}

std::vector<DamagedFile> Notatki::takeDamagedFiles()
{
    const std::lock_guard lock(mutex_);
    return damaged_.take();
}

bool Notatki::save(const std::filesystem::path& path) const
{
    return common::writeFileAtomic(path, toBytes());
}

std::string Notatki::toBytes() const
{
    const std::lock_guard lock(mutex_);
    common::TaggedWriter out;
    for (const Notatka& n : notes_) {
        if (n.isGlobal) {
            continue;
        }
        out.recordStart();
        out.u32(kLocalKey, static_cast<std::uint32_t>(n.localKey));
        out.u32(kGlobalKey, static_cast<std::uint32_t>(n.globalKey));
        putTextField(out, kText, n.text);
    }
    return out.take();
}

std::filesystem::path Notatki::fileName() const
{
    const std::lock_guard lock(mutex_);
    return fileName_;
}

int Notatki::indexOf(std::int32_t localId, std::int32_t globalId, bool isGlobal) const
{
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        if (matches(notes_[i], localId, globalId, isGlobal)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<Notatka> Notatki::find(std::int32_t localId, std::int32_t globalId, bool isGlobal) const
{
    const std::lock_guard lock(mutex_);
    const int i = indexOf(localId, globalId, isGlobal);
    return i < 0 ? std::nullopt : std::optional<Notatka>(notes_[static_cast<std::size_t>(i)]);
}

bool Notatki::exists(std::int32_t localId, std::int32_t globalId, bool isGlobal) const
{
    const std::lock_guard lock(mutex_);
    return indexOf(localId, globalId, isGlobal) >= 0;
}

void Notatki::set(std::int32_t localId, std::int32_t globalId, bool isGlobal, std::string_view text)
{
    const std::lock_guard lock(mutex_);
    std::string fitted = fitText(text, Notatka::kTextMax);
    const int i = indexOf(localId, globalId, isGlobal);
    if (i >= 0) {
        notes_[static_cast<std::size_t>(i)].text = std::move(fitted);
        return;
    }
    notes_.push_back(Notatka{localId, globalId, isGlobal, std::move(fitted)});
}

bool Notatki::remove(std::int32_t localId, std::int32_t globalId, bool isGlobal)
{
    const std::lock_guard lock(mutex_);
    const int i = indexOf(localId, globalId, isGlobal);
    if (i < 0) {
        return false;
    }
    notes_.erase(notes_.begin() + i);
    return true;
}

void Notatki::removeLocalNotes()
{
    const std::lock_guard lock(mutex_);
    std::erase_if(notes_, [](const Notatka& n) { return !n.isGlobal; });
}

int Notatki::count() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(notes_.size());
}

std::vector<Notatka> Notatki::snapshot() const
{
    const std::lock_guard lock(mutex_);
    return notes_;
}

}  // namespace data
