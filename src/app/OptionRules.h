#pragma once
// The options window's rules without the window: its values as the configuration holds them,
// the checks of the global phone book's address and port, and what OK stores and sets off.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Konfiguracja.h"

namespace app {

// What the options window shows, as its controls hold it.
struct OptionValues {
    bool autoLogin = false;  // "CBAutoLogin": both stored credentials are there
    bool showOnOffHook = false;
    bool hideOnOnHook = false;
    bool showHints = false;
    bool alwaysOnTop = false;
    bool notesWhenCalled = false;
    bool notesWhenCalling = false;
    bool remoteBookOn = false;
    std::string serverAddress;  // the edits' texts
    std::string serverPort;
    std::string phoneBookFile;
    std::string notesFile;
    std::string ringFile;
    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

struct Credentials {
    std::string user;
    std::string password;
};

// What storing the options asks of the program besides the configuration itself.
struct OptionEffects {
    bool reopenPhoneBook = false;     // from the configuration's new phoneBookFile
    bool reopenNotes = false;         // from its new notesFile
    bool dropGlobalContacts = false;  // the global book is switched off
    bool reconnect = false;           // the global book's link must start again
    friend bool operator==(const OptionEffects&, const OptionEffects&) = default;
};

OptionValues optionValues(const data::Konfiguracja& config);

// Stores `values` into `config` (not saved). `login` holds what the automatic-login window
// gave since the options window was shown, if anything. An empty file name keeps the file in
// use. A file changed for the phone book or the notes needs a new link to the global book:
// reopening drops the global entries it would otherwise never send again.
OptionEffects storeOptions(data::Konfiguracja& config, const OptionValues& values,
                           const std::optional<Credentials>& login);

// The address as it is checked when the user leaves its field: digits and dots only, exactly
// three dots, no group longer than three digits (empty groups pass).
bool addressTextAccepted(std::string_view text);
// A dotted IPv4 address the global book can connect to: four groups of 0..255.
bool addressValid(std::string_view text);
// A TCP port, 1..65535; nothing for anything else.
std::optional<std::uint16_t> portNumber(std::string_view text);

enum class OptionsFault { None, Address, Port };
// What keeps OK from storing: a switched-on global book needs an address and a port it can
// reach. A switched-off one stores its fields as they are.
OptionsFault checkOptions(const OptionValues& values);

inline constexpr std::string_view kAddressRefused = "Wprowadzony adres IP jest niepoprawny.";
inline constexpr std::string_view kAddressFaultText =
    "Pole \"Adres IP zdalnej książki\": wprowadź adres w postaci czterech liczb od 0 do 255 "
    "oddzielonych kropkami, np. 192.168.1.10.";
inline constexpr std::string_view kPortFaultText =
    "Pole \"Port ksiazki (6589)\": wprowadź liczbę od 1 do 65535.";

}  // namespace app
