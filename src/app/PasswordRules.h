#pragma once
// The passwords window's rules: the four passwords the exchange keeps for an extension, how
// long each is and what may be typed as the old one, and the checks before a change is sent.
#include <array>
#include <cstddef>
#include <string_view>

namespace app {

struct PasswordKind {
    std::string_view caption;  // the choice's item
    char code;                 // sent to the exchange
    int length;                // the edits' limit
    bool letters;              // the old password may hold Latin letters, not only digits
};

inline constexpr std::array<PasswordKind, 4> kPasswordKinds = {{
    {"Hasło logowania telefonem fizycznym", '1', 6, false},
    {"Hasło logowania do programu Rovizov", '2', 8, true},
    {"Hasło dostępu do linii miejskich", '3', 6, false},
    {"Hasło dla połączeń tranzytowych", '4', 6, false},
}};

// The kind at `index` of the choice; the first for an index out of range.
const PasswordKind& passwordKind(int index);

// A character typed into the old password's field; backspace always passes.
bool oldPasswordKeyAccepted(int kindIndex, char32_t key);

enum class PasswordEntry { Ready, Missing, Different };
PasswordEntry checkPasswordEntry(std::string_view oldPassword, std::string_view newPassword,
                                 std::string_view repeated);

struct PasswordWarning {
    std::string_view caption;
    std::string_view text;
};
inline constexpr PasswordWarning kPasswordsMissing = {"Nie podano haseł",
                                                      "Nalezy podać stare oraz nowe hasło."};
inline constexpr PasswordWarning kPasswordsDiffer = {
    "Nowe hasła są różne", "'Nowe hasło' i 'Nowe hasło ponownie' musza byc takie same."};

inline constexpr std::string_view kPasswordSending = "Transmisja...";
inline constexpr std::string_view kPasswordChanged = "Hasło zmienione";
inline constexpr std::string_view kPasswordRefused = "Błąd. Hasło nie zmienione!";

}  // namespace app
