#pragma once
// The note store: local notes (the user's, kept in the notes file) and global notes (from
// the global phone book server, kept in memory only), attached to contacts by key.
//
//   local note of a local contact:   localKey = its localId,  globalKey = 0,        isGlobal 0
//   local note of a global contact:  localKey = 0,            globalKey = globalId, isGlobal 0
//   global note of a global contact: localKey = 0,            globalKey = globalId, isGlobal 1
//
// A note matches (localId, globalId, isGlobal) when its flag equals isGlobal and either
// its localKey is not 0 and equals localId, or its globalKey is not 0 and equals globalId.
// The first match in list order counts.
//
// Threads. The global phone book worker calls set/remove for global notes while the GUI
// thread reads and edits notes. Every public operation takes the store's one (recursive)
// lock for its duration; `hold()` keeps it across several calls. The store calls nothing
// outside itself; a holder must not show a window, wait for the other thread or touch the
// network while holding it. Lookups return copies.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Damaged_files.h"

namespace data {

struct Notatka {
    static constexpr std::size_t kTextMax = 700;  // characters; lines end in CR LF

    std::int32_t localKey = 0;
    std::int32_t globalKey = 0;
    bool isGlobal = false;
    std::string text;  // UTF-8

    bool operator==(const Notatka&) const = default;
};

class Notatki {
public:
    Notatki() = default;
    Notatki(const Notatki&) = delete;
    Notatki& operator=(const Notatki&) = delete;

    [[nodiscard]] std::unique_lock<std::recursive_mutex> hold() const;

    // Replaces the local notes by the file's. A file that cannot be read gives false and
    // keeps only the global notes; once the file is open the global notes go too (they
    // come back with the next connect). A malformed file gives false and keeps the notes
    // read before the fault. A note with both keys 0 belongs to no contact and is not kept.
    // A file that is there but cannot be read, or that loads only in part, is copied beside
    // itself before a save can replace it, and noted for takeDamagedFiles().
    bool load(const std::filesystem::path& path);
    // The damaged files met by load() since the last call: the program tells the user.
    std::vector<DamagedFile> takeDamagedFiles();
    // Writes the local notes atomically; false leaves the old file.
    bool save(const std::filesystem::path& path) const;
    // The notes of a notes file's bytes (what load does once the file is open, except
    // that the file name stays); and the bytes save() writes.
    bool loadBytes(std::string_view bytes);
    std::string toBytes() const;
    std::filesystem::path fileName() const;  // the file last loaded

    std::optional<Notatka> find(std::int32_t localId, std::int32_t globalId, bool isGlobal) const;
    bool exists(std::int32_t localId, std::int32_t globalId, bool isGlobal) const;
    // Replaces the text of the matching note, or appends a new note with these keys. The
    // text is cut to 700 characters so that the file always loads again.
    void set(std::int32_t localId, std::int32_t globalId, bool isGlobal, std::string_view text);
    // Removes the first matching note; false when none matched.
    bool remove(std::int32_t localId, std::int32_t globalId, bool isGlobal);
    void removeLocalNotes();

    int count() const;
    std::vector<Notatka> snapshot() const;  // every note, in list order

private:
    int indexOf(std::int32_t localId, std::int32_t globalId, bool isGlobal) const;

    mutable std::recursive_mutex mutex_;
    std::vector<Notatka> notes_;
    std::filesystem::path fileName_;
    DamagedFiles damaged_;
};

}  // namespace data
