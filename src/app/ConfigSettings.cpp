#include "app/ConfigSettings.h"

namespace app {

void ConfigSettings::storeCredentials(const std::string& user, const std::string& password)
{
    config_.setAutoLoginUser(user);
    config_.setAutoLoginPassword(password);
    config_.save();
}

MemoButton ConfigSettings::memoButton(int button) const
{
    MemoButton b;
    if (button < 1 || button > MemoButton::kButtons) {
        return b;
    }
    const auto i = static_cast<std::size_t>(button - 1);
    b.kind = config_.keyBlock()[i];
    b.label = config_.labelBlock()[i];
    for (const std::string& number : config_.memoBlock()[i]) {
        if (number.empty()) {
            break;
        }
        b.numbers.push_back(number);
    }
    return b;
}

}  // namespace app
