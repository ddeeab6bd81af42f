#include "app/PasswordRules.h"

namespace app {

const PasswordKind& passwordKind(int index)
{
    if (index < 0 || index >= static_cast<int>(kPasswordKinds.size())) {
        return kPasswordKinds[0];
    }
    return kPasswordKinds[static_cast<std::size_t>(index)];
}

bool oldPasswordKeyAccepted(int kindIndex, char32_t key)
{
    if (key == U'\b' || (key >= U'0' && key <= U'9')) {
        return true;
    }
    const bool letter = (key >= U'a' && key <= U'z') || (key >= U'A' && key <= U'Z');
    return letter && passwordKind(kindIndex).letters;
}

PasswordEntry checkPasswordEntry(std::string_view oldPassword, std::string_view newPassword,
                                 std::string_view repeated)
{
    if (oldPassword.empty() || newPassword.empty()) {
        return PasswordEntry::Missing;
    }
    if (newPassword != repeated) {
        return PasswordEntry::Different;
    }
    return PasswordEntry::Ready;
}

}  // namespace app
