#pragma once
// The exchange's user accounts: who may log in with which password, at which extension,
// with which permissions, and the passwords the passwords window can change.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pbxsim {

// Permission bits of the login reply.
namespace permission {
inline constexpr std::uint8_t kPickup = 1u << 3;
inline constexpr std::uint8_t kConference = 1u << 5;  // conferences and group calls
inline constexpr std::uint8_t kIntrusion = 1u << 6;
inline constexpr std::uint8_t kDoNotDisturb = 1u << 7;
inline constexpr std::uint8_t kAll = 0xFF;
}  // namespace permission

inline constexpr std::uint8_t kNoKeyPort = 0xFF;

struct User {
    std::string id;        // at most 10 characters
    std::string password;  // program login password, at most 8
    int extension = 0;     // directory number
    std::uint8_t permissions = permission::kAll;
    bool hideNumber = false;
    std::array<std::uint8_t, 4> keyPorts{kNoKeyPort, kNoKeyPort, kNoKeyPort, kNoKeyPort};
    std::string name;  // UTF-8, sent as the login text
    // Where this user's client reads event frames; 0: the exchange's common event port. Two
    // clients on one machine share an address, so they need a port each.
    std::uint16_t eventPort = 0;
    // Telephone passwords by kind: '1' phone login, '3' city-line access, '4' transit.
    std::string phonePassword = "000000";
    std::string cityPassword = "000000";
    std::string transitPassword = "000000";
};

class Users {
public:
    // Adds or replaces the user with this ID.
    void add(User user);
    const User* find(const std::string& id) const;
    User* find(const std::string& id);
    const std::vector<User>& all() const { return users_; }

    // The password of the given kind ('1', '2', '3', '4'), nothing for another kind.
    static std::string* password(User& user, char kind);
    // Field width of a kind in the password-change command: 8 for '2', 6 otherwise, 0 unknown.
    static std::size_t fieldWidth(char kind);

private:
    std::vector<User> users_;
};

}  // namespace pbxsim
