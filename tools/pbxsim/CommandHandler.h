#pragma once
// Turns one command into the exchange's action and the reply the client's queue waits for:
// kind, port and operation echoed, the sequence letter echoed where the command carries one.
// The reports that the action causes are collected by the exchange and sent afterwards.
// Replies go to the event port of the login concerned: a user may have an event port of its
// own (two clients on one machine), every other client has the exchange's common one.
#include <vector>

#include "Exchange.h"
#include "Frame.h"
#include "Logins.h"
#include "Request.h"
#include "Users.h"
#include "platform/Socket.h"

namespace pbxsim {

struct Firmware {
    int major = 1;
    int minor = 7;
};

struct Handled {
    std::vector<Frame> replies;                // to the client that asked,
    std::vector<platform::Endpoint> replyTo;   // at each of these
    std::vector<platform::Endpoint> alsoTell;  // a client that lost its login hears the reports too
    bool executed = true;
};

class CommandHandler {
public:
    CommandHandler(Exchange& exchange, Users& users, Logins& logins, const Firmware& firmware,
                   std::uint16_t eventPort)
        : ex_(exchange), users_(users), logins_(logins), firmware_(firmware), eventPort_(eventPort)
    {
    }

    Handled handle(const Request& request, platform::Ipv4 peer);

private:
    using Method = void (CommandHandler::*)(const Request&, const Login&, Handled&);
    struct Entry {
        char op;
        Method method;
    };
    static const Entry kLoginCommands[];

    void login(const Request& r, platform::Ipv4 peer, Handled& out);
    void query(const Request& r, Handled& out);
    // Where the events of `user` logging in from `peer` go.
    platform::Endpoint loginEndpoint(const User* user, platform::Ipv4 peer) const;
    // Where a query's answer goes: the login whose code it carries, else every login at the
    // peer's address, else the common event port there.
    std::vector<platform::Endpoint> queryEndpoints(const Request& r, platform::Ipv4 peer) const;
    // Commands that name the login by terminal ID and carry its code.
    bool forLogin(const Request& r, platform::Ipv4 peer, Handled& out);

    void feature(const Request& r, const Login& l, Handled& out);
    void dialCommand(const Request& r, const Login& l, Handled& out);
    void redirect(const Request& r, const Login& l, Handled& out);
    void queueRequest(const Request& r, const Login& l, Handled& out);
    void queueQuery(const Request& r, const Login& l, Handled& out);
    void releaseKey(const Request& r, const Login& l, Handled& out);
    void holdKey(const Request& r, const Login& l, Handled& out);
    void control(const Request& r, const Login& l, Handled& out);

    std::uint8_t permissionsOf(const Login& l) const;
    std::string queueList(int line) const;
    bool changePassword(const Login& l, char kind, std::string_view fields);

    Exchange& ex_;
    Users& users_;
    Logins& logins_;
    const Firmware& firmware_;
    std::uint16_t eventPort_;
};

// The reply to a dial or redirect: event B when accepted, else event K with the result.
Frame dialReply(const Login& login, char seq, int result);

}  // namespace pbxsim
