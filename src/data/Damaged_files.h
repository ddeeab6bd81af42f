#pragma once
// The stored files a store found damaged while loading: a file that could not be read although
// it is there, or that loaded only in part. Each is copied beside itself before anything can
// save over it (common::keepDamagedCopy), and noted until the program has told the user.
//
// The program asks each store for takeDamagedFiles() after loading it and tells the user once
// about what it gets. The same damaged bytes met again (a reload, the next start) are not noted
// again, since their copy exists and the user has heard of it.
#include <filesystem>
#include <vector>

#include "common/CallTime.h"

namespace data {

struct DamagedFile {
    std::filesystem::path file;  // the stored file
    std::filesystem::path copy;  // the copy kept beside it; empty when none could be made
};

class DamagedFiles {
public:
    // `file` failed to load or loaded only in part.
    void report(const std::filesystem::path& file, const common::CallTime& now);
    // What was noted since the last call.
    std::vector<DamagedFile> take();

private:
    std::vector<DamagedFile> noted_;
};

}  // namespace data
