#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        if (const char* old = ::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(AppFolder, FollowsXdgDataHome)
{
    const EnvVar home("HOME", "/home/ala");
    {
        const EnvVar xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(platform::appFolderPath(), std::filesystem::path("/srv/data/VKL System/Rovizov"));
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        const EnvVar xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(platform::appFolderPath(),
                  std::filesystem::path("/home/ala/.local/share/VKL System/Rovizov"))
            << (ignored ? ignored : "unset");
    }
}

TEST(ProgramFolder, HoldsTheRunningProgram)
{
    EXPECT_TRUE(std::filesystem::exists(platform::programFolder() / "test_platform"));
}
