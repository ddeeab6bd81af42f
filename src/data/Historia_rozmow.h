#pragma once
// One call list (missed, received or dialled calls), oldest entry first, and the selection
// of the history panel, which counts from the newest entry. Only the GUI thread uses the
// lists, so they have no lock.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CallTime.h"
#include "data/Damaged_files.h"

namespace data {

struct Rozmowa {
    static constexpr std::size_t kFirstNameMax = 20;
    static constexpr std::size_t kLastNameMax = 30;
    static constexpr std::size_t kNumberMax = 31;
    static constexpr std::size_t kDescriptionMax = 31;

    common::CallTime time;  // local time when the entry was added
    std::string firstName;  // of the matching contact (UTF-8)
    std::string lastName;
    std::string number;       // the other party's number
    std::string description;  // of the matched number

    bool operator==(const Rozmowa&) const = default;
};

// Names and number description of a caller as the phone book knows them (all empty for
// an unknown number).
struct CallerName {
    std::string firstName;
    std::string lastName;
    std::string description;
};

class HistoriaRozmow {
public:
    // File base names of the three lists.
    static constexpr std::string_view kMissedFile = "pol_nieodebrane.his";
    static constexpr std::string_view kReceivedFile = "pol_odebrane.his";
    static constexpr std::string_view kDialledFile = "pol_wykonane.his";
    // What an entry shows when the caller gave no number.
    static constexpr std::string_view kUnknownMissed = "Numer nieznany";    // as the description
    static constexpr std::string_view kUnknownReceived = "numer nieznany";  // as the first name

    using Now = std::function<common::CallTime()>;

    explicit HistoriaRozmow(Now now = common::localNow);

    // The per-exchange part of the file names: the exchange's name up to its first blank,
    // at most 16 characters, with characters that would leave the folder made harmless.
    static std::string pbxPrefix(std::string_view pbxName);
    // "<prefix>_<baseName>".
    static std::string fileNameFor(std::string_view prefix, std::string_view baseName);

    // Remembers baseName, then reads folder/fileNameFor(prefix, baseName). A file that
    // cannot be read gives false with the list unchanged; otherwise the list becomes the
    // file's entries (a malformed file: false, the entries before the fault). Entries with
    // nothing in them (no time, no text) are not kept.
    // A file that is there but cannot be read, or that loads only in part, is copied beside
    // itself before a save can replace it, and noted for takeDamagedFiles().
    bool load(const std::filesystem::path& folder, std::string_view prefix, std::string_view baseName);
    // The damaged files met by load() since the last call: the program tells the user.
    std::vector<DamagedFile> takeDamagedFiles();
    // Writes the list atomically to the remembered base name under the prefix now current.
    // False when no name is remembered or the file cannot be written (the old file stays).
    bool save(const std::filesystem::path& folder, std::string_view prefix) const;
    const std::string& fileName() const { return fileName_; }
    // The list becomes the entries of a history file's bytes; and the bytes save() writes.
    bool loadBytes(std::string_view bytes);
    std::string toBytes() const;

    // Appends an entry stamped with the current time; texts are cut to their fields.
    void add(std::string_view number, std::string_view firstName, std::string_view lastName,
             std::string_view description);
    // A call that rang unanswered; no number: the description says "Numer nieznany".
    void addMissed(std::string_view callerNumber, const CallerName& caller);
    // An answered call; no number: the first name says "numer nieznany".
    void addReceived(std::string_view callerNumber, const CallerName& caller);
    // A number the own line is dialling. When the newest entry's number is a prefix of it
    // (so the same call reported digit by digit), that entry takes the new number, names
    // and description and keeps its time; otherwise a new entry is added.
    void addDialled(std::string_view number, const CallerName& callee);

    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Rozmowa>& entries() const { return entries_; }
    // Unless i is -1, i becomes the selected index; then the entry that many places
    // before the newest, or nothing when that lies outside the list.
    std::optional<Rozmowa> entryFromNewest(int i);
    void clear();
    void resetSelection();
    bool moveDown();
    bool moveUp();
    int selectedIndex() const { return selectedIndex_; }
    int visibleRows() const { return visibleRows_; }
    void setVisibleRows(int n) { visibleRows_ = n; }
    int cursorRow() const { return cursorRow_; }
    void setCursorRow(int n) { cursorRow_ = n; }

private:
    Now now_;
    std::vector<Rozmowa> entries_;
    std::string fileName_;
    DamagedFiles damaged_;
    int selectedIndex_ = 0;
    int visibleRows_ = 0;
    int cursorRow_ = 0;
};

}  // namespace data
