#pragma once
// What a window of the phone book says to the user: a message box with its caption, text and
// icon. The rules of the windows return these; the windows only show them.
#include <optional>
#include <string>
#include <string_view>

namespace data {

enum class KomunikatIcon { Error, Warning, Information, Question };

struct Komunikat {
    std::string caption;
    std::string text;
    KomunikatIcon icon = KomunikatIcon::Warning;
    friend bool operator==(const Komunikat&, const Komunikat&) = default;
};

// A check of the user's input: nothing when accepted, else what to tell the user.
using Sprawdzenie = std::optional<Komunikat>;

inline Komunikat komunikat(std::string_view caption, std::string_view text, KomunikatIcon icon)
{
    return Komunikat{std::string(caption), std::string(text), icon};
}

}  // namespace data
