#pragma once
// The brain's settings on the program's configuration: options are read from it as they
// stand, and the credentials of an automatic login are stored in it and saved at once.
#include "app/Settings.h"
#include "data/Konfiguracja.h"

namespace app {

class ConfigSettings final : public Settings {
public:
    explicit ConfigSettings(data::Konfiguracja& config) : config_(config) {}

    std::string pbxName() const override { return config_.pbxName(); }
    std::string storedUser() const override { return config_.autoLoginUser(); }
    std::string storedPassword() const override { return config_.autoLoginPassword(); }
    // A file that cannot be written is skipped silently: the login goes on.
    void storeCredentials(const std::string& user, const std::string& password) override;
    bool notesWhenCalled() const override { return config_.notesWhenCalled(); }
    bool notesWhenCalling() const override { return config_.notesWhenCalling(); }
    bool showOnLift() const override { return config_.showOnOffHook(); }
    bool hideOnPutDown() const override { return config_.hideOnOnHook(); }
    bool showHints() const override { return config_.showHints(); }
    std::uint32_t redialSeconds() const override { return config_.redialSeconds(); }
    MemoButton memoButton(int button) const override;

private:
    data::Konfiguracja& config_;
};

}  // namespace app
