#include "data/Historia_rozmow.h"

#include <array>
#include <optional>
#include <utility>

#include "common/FileIo.h"
#include "common/TaggedFile.h"
#include "common/Utf8.h"
#include "data/PbxPrefix.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

enum Tag : std::uint32_t { kTime = 1, kNumber = 2, kFirstName = 3, kLastName = 4, kDescription = 5 };

// Reader limits in bytes, by tag (index 0 unused).
constexpr std::array<std::uint32_t, 6> kTagLimit = {0, 16, 32, 21, 31, 32};

// A time field of `bytes.size()` bytes (at most 16): the missing ones count as zero.
common::CallTime timeFromField(std::string_view bytes)
{
    std::string full(bytes);
    full.resize(common::kCallTimeBytes, '\0');
    return common::decodeCallTime(full);
}

// An entry with no time and no text says nothing; a file of bare record starts costs nothing.
bool hasContent(const Rozmowa& r)
{
    return r.time != common::CallTime{} || !r.number.empty() || !r.firstName.empty() || !r.lastName.empty() ||
           !r.description.empty();
}

void readField(Rozmowa& r, std::uint32_t tag, std::string_view value)
{
    switch (tag) {
        case kTime:
            r.time = timeFromField(value);
            break;
        case kNumber:
            r.number = textFromField(value, Rozmowa::kNumberMax);
            break;
        case kFirstName:
            r.firstName = textFromField(value, Rozmowa::kFirstNameMax);
            break;
        case kLastName:
            r.lastName = textFromField(value, Rozmowa::kLastNameMax);
            break;
        default:
            r.description = textFromField(value, Rozmowa::kDescriptionMax);
            break;
    }
}

// Gives each entry of a history file with something in it to `sink`; false when a malformed
// field ended the reading.
template <typename Sink>
bool readHistory(std::string_view bytes, const Sink& sink)
{
    return readRecords<Rozmowa>(
        bytes, [](std::uint32_t tag) { return tag < kTagLimit.size() ? kTagLimit[tag] : 0; },
        [](Rozmowa& r, const RecordReader& in) {
            if (in.length() != 0) {
                readField(r, in.tag(), in.value());
            }
        },
        hasContent, sink);
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

HistoriaRozmow::HistoriaRozmow(Now now) : now_(std::move(now)) {}

std::string HistoriaRozmow::pbxPrefix(std::string_view pbxName)
{
    return pbxPrefixOf(pbxName);
}

std::string HistoriaRozmow::fileNameFor(std::string_view prefix, std::string_view baseName)
{
    std::string name(prefix);
    name += '_';
    name += baseName;
    return name;
}

bool HistoriaRozmow::load(const std::filesystem::path& folder, std::string_view prefix,
                          std::string_view baseName)
{
    fileName_ = std::string(baseName);
    const std::filesystem::path path = folder / fileNameFor(prefix, baseName);
    const common::ReadResult file = common::readFile(path, kMaxRecordFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return false;
    }
    if (file.ok() && loadBytes(file.data)) {
        return true;
    }
    // Each call is saved at once: what was not read would be gone with the next one.
    damaged_.report(path, now_());
    return false;
}

bool HistoriaRozmow::loadBytes(std::string_view bytes)
{
    std::vector<Rozmowa> read;
    const bool ok = readReserved<Rozmowa>(read, [&](const auto& sink) { return readHistory(bytes, sink); });
    entries_ = std::move(read);
    return ok;
}

std::vector<DamagedFile> HistoriaRozmow::takeDamagedFiles()
{
    return damaged_.take();
}

bool HistoriaRozmow::save(const std::filesystem::path& folder, std::string_view prefix) const
{
    if (fileName_.empty()) {
        return false;
    }
    return common::writeFileAtomic(folder / fileNameFor(prefix, fileName_), toBytes());
}

std::string HistoriaRozmow::toBytes() const
{
    common::TaggedWriter out;
    out.reserve(entries_.size() * 80);
    for (const Rozmowa& r : entries_) {
        out.recordStart();
        out.field(kTime, common::encodeCallTime(r.time));
        putTextField(out, kNumber, r.number);
        putTextField(out, kFirstName, r.firstName);
        putTextField(out, kLastName, r.lastName);
        putTextField(out, kDescription, r.description);
    }
    return out.take();
}

void HistoriaRozmow::add(std::string_view number, std::string_view firstName, std::string_view lastName,
                         std::string_view description)
{
    entries_.push_back(Rozmowa{now_(), fitText(firstName, Rozmowa::kFirstNameMax),
                               fitText(lastName, Rozmowa::kLastNameMax), fitText(number, Rozmowa::kNumberMax),
                               fitText(description, Rozmowa::kDescriptionMax)});
}

void HistoriaRozmow::addMissed(std::string_view callerNumber, const CallerName& caller)
{
    if (callerNumber.empty()) {
        add("", "", "", kUnknownMissed);
        return;
    }
    add(callerNumber, caller.firstName, caller.lastName, caller.description);
}

void HistoriaRozmow::addReceived(std::string_view callerNumber, const CallerName& caller)
{
    if (callerNumber.empty()) {
        add("", kUnknownReceived, "", "");
        return;
    }
    add(callerNumber, caller.firstName, caller.lastName, caller.description);
}

void HistoriaRozmow::addDialled(std::string_view number, const CallerName& callee)
{
    const std::string fitted = fitText(number, Rozmowa::kNumberMax);
    if (entries_.empty() || !startsWith(fitted, entries_.back().number)) {
        add(fitted, callee.firstName, callee.lastName, callee.description);
        return;
    }
    Rozmowa& newest = entries_.back();
    newest.number = fitted;
    newest.firstName = fitText(callee.firstName, Rozmowa::kFirstNameMax);
    newest.lastName = fitText(callee.lastName, Rozmowa::kLastNameMax);
    newest.description = fitText(callee.description, Rozmowa::kDescriptionMax);
}

std::optional<Rozmowa> HistoriaRozmow::entryFromNewest(int i)
{
    if (i != -1) {
        selectedIndex_ = i;
    }
    if (selectedIndex_ < 0 || selectedIndex_ >= count()) {
        return std::nullopt;
    }
    return entries_[static_cast<std::size_t>(count() - 1 - selectedIndex_)];
}

void HistoriaRozmow::clear()
{
    entries_.clear();
    selectedIndex_ = -1;
}

void HistoriaRozmow::resetSelection()
{
    selectedIndex_ = 0;
    cursorRow_ = 0;
}

bool HistoriaRozmow::moveDown()
{
    if (cursorRow_ < visibleRows_ - 1 && cursorRow_ + selectedIndex_ < count() - 1) {
        ++cursorRow_;
    }
    if (selectedIndex_ >= count() - 1) {
        return false;
    }
    ++selectedIndex_;
    return true;
}

bool HistoriaRozmow::moveUp()
{
    if (cursorRow_ > 0) {
        --cursorRow_;
    }
    if (selectedIndex_ <= 0) {
        return false;
    }
    --selectedIndex_;
    return true;
}

}  // namespace data
