#pragma once
// The worker's view of the configuration: one guarded snapshot per pass.
#include "data/Konfiguracja.h"
#include "globalbook/BookSettings.h"

namespace globalbook {

class ConfigSettings final : public BookSettingsSource {
public:
    explicit ConfigSettings(const data::Konfiguracja& config) : config_(config) {}
    BookSettings globalBookSettings() const override;

private:
    const data::Konfiguracja& config_;
};

}  // namespace globalbook
