#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends. Tests that read or write files work only inside one.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/FileIo.h"

namespace testing_support {

// The permission bits of a file (0 when it cannot be looked at).
inline unsigned modeOf(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

class TestFolder {
public:
    TestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rovizov-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TestFolder()
    {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // The whole content of a file in the folder ("" when it cannot be read).
    std::string read(std::string_view name) const { return common::readFile(path_ / name).data; }
    bool write(std::string_view name, std::string_view bytes) const
    {
        return common::writeFileAtomic(path_ / name, bytes);
    }
    // The names in the folder, sorted.
    std::string listing() const
    {
        std::string out;
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        for (const auto& n : names) {
            out += n + ";";
        }
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
