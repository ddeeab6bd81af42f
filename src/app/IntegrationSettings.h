#pragma once
// The switches of the desktop integrations and the screen-pop template. They belong to the
// user, not to the exchange served, so they live in a small file of their own in the
// application folder ("integracje.ini") and the exchange's configuration file keeps its
// fixed layout. Every integration is off until the user turns it on.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

struct IntegrationSettings {
    bool missedCallNotices = false;  // a desktop notification per missed call, the count on the tray
    bool screenPop = false;          // the template runs when a call rings
    std::string screenPopTemplate;
    bool dialSelection = false;  // "rovizov --dial-selection" is taken

    friend bool operator==(const IntegrationSettings&, const IntegrationSettings&) = default;
};

inline constexpr std::string_view kIntegrationsFile = "integracje.ini";
// A template longer than this is no template a person wrote.
inline constexpr std::size_t kMaxTemplateBytes = 2048;

// The file's text: "key=value" lines; the template's backslashes and control characters are
// escaped as in desktop entries (\\, \n, \t, \r) so that it stays on its line.
std::string encodeIntegrationSettings(const IntegrationSettings& settings);
// Unknown keys and lines are skipped, so that a newer program's file still loads; a switch
// is on only for "1".
IntegrationSettings decodeIntegrationSettings(std::string_view text);

std::filesystem::path integrationsFilePath(const std::filesystem::path& appFolder);
// A missing or unreadable file gives everything off.
IntegrationSettings loadIntegrationSettings(const std::filesystem::path& appFolder);
// Written atomically; false when the file could not be written (the old one stays).
bool saveIntegrationSettings(const std::filesystem::path& appFolder, const IntegrationSettings& settings);

}  // namespace app
