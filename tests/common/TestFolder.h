#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends. Tests that read or write files work only inside one.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/FileIo.h"

namespace testing_support {

class TestFolder {
public:
    TestFolder()
    {
        // A random name that is created here or tried again: create_directory() says false for
        // a folder that was already there, so two tests never share one.
        std::random_device seed;
        std::mt19937 rng(seed());
        std::error_code ec;
        const auto temp = std::filesystem::temp_directory_path(ec);
        for (int attempt = 0; attempt < 100 && path_.empty() && !ec; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "rovizov-test-%08x", static_cast<unsigned>(rng()));
            if (std::filesystem::create_directory(temp / name, ec)) {
                path_ = temp / name;
            }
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
