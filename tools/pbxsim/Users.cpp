#include "Users.h"

#include <algorithm>

namespace pbxsim {

void Users::add(User user)
{
    if (User* old = find(user.id)) {
        *old = std::move(user);
        return;
    }
    users_.push_back(std::move(user));
}

const User* Users::find(const std::string& id) const
{
    const auto it = std::find_if(users_.begin(), users_.end(), [&](const User& u) { return u.id == id; });
    return it == users_.end() ? nullptr : &*it;
}

User* Users::find(const std::string& id)
{
    return const_cast<User*>(static_cast<const Users*>(this)->find(id));
}

std::string* Users::password(User& user, char kind)
{
    switch (kind) {
        case '1':
            return &user.phonePassword;
        case '2':
            return &user.password;
        case '3':
            return &user.cityPassword;
        case '4':
            return &user.transitPassword;
        default:
            return nullptr;
    }
}

std::size_t Users::fieldWidth(char kind)
{
    switch (kind) {
        case '1':
        case '3':
        case '4':
            return 6;
        case '2':
            return 8;
        default:
            return 0;
    }
}

}  // namespace pbxsim
