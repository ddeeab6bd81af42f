#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "common/ProgramFile.h"

namespace {

void setVariable(const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");  // an empty value removes it
#else
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
#endif
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        if (const char* old = ::getenv(name)) {
            old_ = old;
        }
        setVariable(name, value);
    }
    ~EnvVar() { setVariable(name_, old_ ? old_->c_str() : nullptr); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

#ifdef _WIN32

TEST(AppFolder, LiesInTheRoamingApplicationData)
{
    // The variable is the shell's own account of the folder; the program asks the shell.
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(platform::appFolderPath(), std::filesystem::path(appData) / "VKL System" / "Rovizov");
    EXPECT_TRUE(platform::appFolderPath().is_absolute());
    // XDG_DATA_HOME means nothing here.
    const EnvVar xdg("XDG_DATA_HOME", "C:\\srv\\data");
    EXPECT_EQ(platform::appFolderPath(), std::filesystem::path(appData) / "VKL System" / "Rovizov");
}

#else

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

#endif

TEST(ProgramFolder, HoldsTheRunningProgram)
{
    EXPECT_TRUE(
        std::filesystem::exists(platform::programFolder() / testing_support::programFile("test_platform")));
}
