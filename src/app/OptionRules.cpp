#include "app/OptionRules.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<unsigned> number(std::string_view text, unsigned max)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::string portText(std::uint16_t port)
{
    return std::to_string(port);
}

}  // namespace

OptionValues optionValues(const data::Konfiguracja& config)
{
    const data::GlobalBookSettings book = config.globalBookSettings();
    OptionValues v;
    v.autoLogin = config.autoLoginSet();
    v.showOnOffHook = config.showOnOffHook();
    v.hideOnOnHook = config.hideOnOnHook();
    v.showHints = config.showHints();
    v.alwaysOnTop = config.alwaysOnTop();
    v.notesWhenCalled = config.notesWhenCalled();
    v.notesWhenCalling = config.notesWhenCalling();
    v.remoteBookOn = book.remoteBookOn;
    v.serverAddress = book.serverAddress;
    v.serverPort = portText(book.serverPort);
    v.phoneBookFile = config.phoneBookFile();
    v.notesFile = config.notesFile();
    v.ringFile = config.ringFile();
    return v;
}

OptionEffects storeOptions(data::Konfiguracja& config, const OptionValues& values,
                           const std::optional<Credentials>& login)
{
    OptionEffects effects;
    if (!values.phoneBookFile.empty() && values.phoneBookFile != config.phoneBookFile()) {
        config.setPhoneBookFile(values.phoneBookFile);
        effects.reopenPhoneBook = true;
        effects.reconnect = true;
    }
    if (!values.notesFile.empty() && values.notesFile != config.notesFile()) {
        config.setNotesFile(values.notesFile);
        effects.reopenNotes = true;
        effects.reconnect = true;
    }
    config.setRingFile(values.ringFile);

    if (!values.autoLogin) {
        config.setAutoLoginUser("");
        config.setAutoLoginPassword("");
    } else if (login) {
        config.setAutoLoginUser(login->user);
        config.setAutoLoginPassword(login->password);
    }

    config.setShowOnOffHook(values.showOnOffHook);
    config.setHideOnOnHook(values.hideOnOnHook);
    config.setShowHints(values.showHints);
    config.setNotesWhenCalled(values.notesWhenCalled);
    config.setNotesWhenCalling(values.notesWhenCalling);

    const data::GlobalBookSettings before = config.globalBookSettings();
    if (values.remoteBookOn && (values.serverAddress != before.serverAddress ||
                                values.serverPort != portText(before.serverPort) || !before.remoteBookOn)) {
        effects.reconnect = true;
    }
    const std::uint16_t port = portNumber(values.serverPort).value_or(data::Konfiguracja::kDefaultServerPort);
    config.setGlobalBook(values.remoteBookOn, values.serverAddress, port);
    effects.dropGlobalContacts = !values.remoteBookOn;

    config.setAlwaysOnTop(values.alwaysOnTop);
    return effects;
}

bool addressTextAccepted(std::string_view text)
{
    int dots = 0;
    int run = 0;
    for (char c : text) {
        if (c == '.') {
            ++dots;
            run = 0;
        } else if (!digit(c) || ++run > 3) {
            return false;
        }
    }
    return dots == 3;
}

bool addressValid(std::string_view text)
{
    int groups = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view group =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        if (group.size() > 3 || !number(group, 255)) {
            return false;
        }
        ++groups;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return groups == 4;
}

std::optional<std::uint16_t> portNumber(std::string_view text)
{
    const std::optional<unsigned> n = number(text, 65535);
    if (!n || *n == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*n);
}

OptionsFault checkOptions(const OptionValues& values)
{
    if (!values.remoteBookOn) {
        return OptionsFault::None;
    }
    if (!addressValid(values.serverAddress)) {
        return OptionsFault::Address;
    }
    if (!portNumber(values.serverPort)) {
        return OptionsFault::Port;
    }
    return OptionsFault::None;
}

}  // namespace app
