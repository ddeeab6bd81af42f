#include "app/IntegrationSettings.h"

#include "app/Autostart.h"
#include "common/FileIo.h"

namespace app {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

}  // namespace

std::string encodeIntegrationSettings(const IntegrationSettings& s)
{
    std::string out = "# Rovizov: integracje z pulpitem\n";
    out += "missed-call-notices=" + std::string(s.missedCallNotices ? "1" : "0") + "\n";
    out += "screen-pop=" + std::string(s.screenPop ? "1" : "0") + "\n";
    out += "screen-pop-template=" + autostart::escapeValue(s.screenPopTemplate) + "\n";
    out += "dial-selection=" + std::string(s.dialSelection ? "1" : "0") + "\n";
    return out;
}

IntegrationSettings decodeIntegrationSettings(std::string_view text)
{
    IntegrationSettings s;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (key == "missed-call-notices") {
            s.missedCallNotices = value == "1";
        } else if (key == "screen-pop") {
            s.screenPop = value == "1";
        } else if (key == "screen-pop-template") {
            s.screenPopTemplate =
                autostart::unescapeValue(value.substr(0, kMaxTemplateBytes * 2)).substr(0, kMaxTemplateBytes);
        } else if (key == "dial-selection") {
            s.dialSelection = value == "1";
        }
    }
    return s;
}

std::filesystem::path integrationsFilePath(const std::filesystem::path& appFolder)
{
    return appFolder / std::string(kIntegrationsFile);
}

IntegrationSettings loadIntegrationSettings(const std::filesystem::path& appFolder)
{
    const common::ReadResult file = common::readFile(integrationsFilePath(appFolder), kMaxFileBytes);
    return file.ok() ? decodeIntegrationSettings(file.data) : IntegrationSettings{};
}

bool saveIntegrationSettings(const std::filesystem::path& appFolder, const IntegrationSettings& settings)
{
    return common::writeFileAtomic(integrationsFilePath(appFolder), encodeIntegrationSettings(settings));
}

}  // namespace app
