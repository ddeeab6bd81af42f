#include "data/Damaged_files.h"

#include <utility>

#include "common/DamagedCopy.h"

namespace data {

void DamagedFiles::report(const std::filesystem::path& file, const common::CallTime& now)
{
    const common::DamagedCopy copy = common::keepDamagedCopy(file, now);
    if (copy.status == common::CopyStatus::AlreadyKept) {
        return;
    }
    // A copy that could not be made is noted too: the file is then unprotected, and the user
    // should hear of it before a save replaces it.
    noted_.push_back(DamagedFile{file, copy.copy});
}

std::vector<DamagedFile> DamagedFiles::take()
{
    return std::exchange(noted_, {});
}

}  // namespace data
