#pragma once
// Keeping a stored file that did not load whole. Its bytes are copied beside it as
// "<name>.damaged-YYYYMMDD-HHMMSS" before the program can save over it, so whatever the reader
// could not take in is still there to be recovered. Only the newest few copies of a file stay.
#include <cstddef>
#include <filesystem>
#include <vector>

#include "common/CallTime.h"

namespace common {

inline constexpr std::size_t kDamagedCopiesKept = 3;

enum class CopyStatus {
    Made,         // a new copy
    AlreadyKept,  // a copy with the same bytes exists already: nothing new to keep
    Failed        // the file could not be copied (unreadable, not a file, disk full ...)
};

struct DamagedCopy {
    CopyStatus status = CopyStatus::Failed;
    std::filesystem::path copy;  // the new or the existing copy; empty when Failed
};

// Copies `file` beside itself, stamped with `now`, owner-only (a configuration holds a
// password). Then removes the oldest copies of the file beyond `keep`.
DamagedCopy keepDamagedCopy(const std::filesystem::path& file, const CallTime& now,
                            std::size_t keep = kDamagedCopiesKept);

// The copies of `file` kept so far, oldest first.
std::vector<std::filesystem::path> damagedCopiesOf(const std::filesystem::path& file);

}  // namespace common
