#pragma once
// The server's contacts and notes, with server-assigned ids, kept in a file that every
// change rewrites atomically, so that a restart finds them again. Texts are the Windows-1250
// bytes of the wire: a contact is its 1134-byte body.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace bookserver {

class BookData {
public:
    // The codes the protocol's result messages carry.
    enum Result : std::uint32_t { kOk = 0, kRefused = 1, kNotFound = 2 };

    // An empty path keeps everything in memory only.
    explicit BookData(std::filesystem::path file = {}) : file_(std::move(file)) {}

    // Replaces the book by the file's; a missing file is an empty book. False when it cannot
    // be read; entries that do not have the right size are skipped. Without a file nothing
    // changes.
    bool load();
    bool save() const;

    struct Added {
        std::uint32_t result = kOk;
        std::int32_t id = 0;
    };
    // Refused when another contact has the same first name, last name and company, or the
    // change cannot be saved (nothing changes then).
    Added add(const std::string& body);
    std::uint32_t edit(std::int32_t id, const std::string& body);
    // `hadNote` tells whether the contact's note went with it.
    std::uint32_t remove(std::int32_t id, bool& hadNote);
    // The empty text deletes the note; a contact that does not exist has no note.
    std::uint32_t setNote(std::int32_t id, const std::string& text);

    // Many contacts at once without a save each (seeding a book for tests and benchmarks).
    std::int32_t addWithoutSaving(const std::string& body);

    const std::map<std::int32_t, std::string>& contacts() const { return contacts_; }
    const std::map<std::int32_t, std::string>& notes() const { return notes_; }

private:
    bool duplicateOf(const std::string& body, std::int32_t except) const;

    std::filesystem::path file_;
    std::int32_t nextId_ = 0;
    std::map<std::int32_t, std::string> contacts_;
    std::map<std::int32_t, std::string> notes_;
};

}  // namespace bookserver
