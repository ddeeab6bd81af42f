#include "app/ConfigSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "common/FilePermissions.h"

namespace app {
namespace {

class ConfigSettingsTest : public ::testing::Test {
protected:
    ConfigSettingsTest()
        : folder(std::filesystem::temp_directory_path() / ("rovizov-cfg-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
    }
    ~ConfigSettingsTest() override { std::filesystem::remove_all(folder); }

    // The credentials the next start of the program would read.
    std::pair<std::string, std::string> reread()
    {
        data::Konfiguracja next(folder);
        next.setPbxName("Biuro");
        EXPECT_TRUE(next.load());
        return {next.autoLoginUser(), next.autoLoginPassword()};
    }

    std::filesystem::path folder;
};

TEST_F(ConfigSettingsTest, CredentialsAreStoredAndErasedInTheFile)
{
    data::Konfiguracja config(folder);
    config.setPbxName("Biuro");
    ConfigSettings settings(config);

    settings.storeCredentials("jan_k", "tajne12");
    EXPECT_EQ(settings.storedUser(), "jan_k");
    EXPECT_EQ(settings.storedPassword(), "tajne12");
    EXPECT_EQ(reread(), std::make_pair(std::string("jan_k"), std::string("tajne12")));
    EXPECT_TRUE(testing_support::ownerOnly(config.pbxFilePath()));

    settings.storeCredentials("", "");
    EXPECT_EQ(settings.storedUser(), "");
    EXPECT_EQ(reread(), std::make_pair(std::string(), std::string()));
}

TEST_F(ConfigSettingsTest, OptionsAreReadAsTheyStand)
{
    data::Konfiguracja config(folder);
    ConfigSettings settings(config);
    EXPECT_EQ(settings.pbxName(), std::string(16, ' '));  // no exchange chosen
    EXPECT_EQ(settings.redialSeconds(), 10u);

    config.setPbxName("Biuro");
    config.setNotesWhenCalled(false);
    config.setNotesWhenCalling(true);
    config.setShowOnOffHook(true);
    config.setHideOnOnHook(false);
    config.setRedialSeconds(3);
    EXPECT_EQ(settings.pbxName(), "Biuro           ");
    EXPECT_FALSE(settings.notesWhenCalled());
    EXPECT_TRUE(settings.notesWhenCalling());
    EXPECT_TRUE(settings.showOnLift());
    EXPECT_FALSE(settings.hideOnPutDown());
    EXPECT_EQ(settings.redialSeconds(), 3u);

    config.setShowOnOffHook(false);
    config.setHideOnOnHook(true);
    EXPECT_FALSE(settings.showOnLift());
    EXPECT_TRUE(settings.hideOnPutDown());
}

// A button's numbers end at the first empty slot; a number outside 1..24 is no button.
TEST_F(ConfigSettingsTest, ButtonsComeFromTheConfiguration)
{
    data::Konfiguracja config(folder);
    config.setKeyKind(23, MemoButton::GroupCall);
    config.setKeyLabel(23, "Serwis");
    config.setKeyNumber(23, 0, "15");
    config.setKeyNumber(23, 1, "16");
    config.setKeyNumber(23, 3, "17");  // after an empty slot: not part of the list
    const ConfigSettings settings(config);

    const MemoButton b = settings.memoButton(24);
    EXPECT_EQ(b.kind, MemoButton::GroupCall);
    EXPECT_EQ(b.label, "Serwis");
    EXPECT_EQ(b.numbers, (std::vector<std::string>{"15", "16"}));
    EXPECT_EQ(settings.memoButton(1).kind, MemoButton::None);
    EXPECT_EQ(settings.memoButton(25).kind, MemoButton::None);
    EXPECT_EQ(settings.memoButton(0).kind, MemoButton::None);
}

}  // namespace
}  // namespace app
