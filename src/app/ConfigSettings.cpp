#include "app/ConfigSettings.h"

namespace app {

void ConfigSettings::storeCredentials(const std::string& user, const std::string& password)
{
    config_.setAutoLoginUser(user);
    config_.setAutoLoginPassword(password);
    config_.save();
}

}  // namespace app
