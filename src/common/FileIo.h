#pragma once
// Whole-file reading with a size bound, and atomic whole-file writing: the new content goes
// to a temporary file in the same folder, which then replaces the old file by a rename, so
// a crash, a full disk or a folder that cannot be written never leaves a half-written file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace common {

enum class ReadStatus { Ok, Missing, TooLarge, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::string data;
    bool ok() const { return status == ReadStatus::Ok; }
};

inline constexpr std::size_t kDefaultMaxFileSize = 256u * 1024u * 1024u;

// Reads a whole regular file of at most `maxSize` bytes. Anything else (a folder, a pipe, a
// device) is an Error and is never opened.
ReadResult readFile(const std::filesystem::path& path, std::size_t maxSize = kDefaultMaxFileSize);

enum class FileMode {
    Normal,  // default permissions (umask applies)
    Private  // owner read/write only (0600; on Windows an access list of the user alone, not
             // inherited from the folder): for files that hold a password
};

// Replaces `path` with `data`. False on any failure, with the old file left as it was.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data,
                     FileMode mode = FileMode::Normal);

// Appends `data` to `path`, creating it when missing. False on failure.
bool appendToFile(const std::filesystem::path& path, std::string_view data);

}  // namespace common
