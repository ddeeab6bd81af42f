/*
 * Each request takes one of three paths in handle. Login requests go to login. Requests of kind
 * 'F' whose operation is in kLoginCommands go through forLogin, which checks that the terminal's
 * current login still carries the request's code before calling the table's method. Everything
 * else is answered by query. Every path fills one Handled: the replies, the endpoints that receive
 * them, the displaced clients to inform, and whether the command was executed. All state lives in
 * the exchange, users and logins held by reference; the handler adds only the common event port.
 */
#include "CommandHandler.h"

#include <algorithm>

#include "Reports.h"

namespace pbxsim {

// Operation letters of the commands that act for a login; forLogin looks here only for requests of
// kind 'F', and each method receives a login whose code already matched. A new command needs an
// entry here and a method with the Method signature.
const CommandHandler::Entry CommandHandler::kLoginCommands[] = {
    {'M', &CommandHandler::feature},    {'6', &CommandHandler::dialCommand},
    {'J', &CommandHandler::redirect},   {'H', &CommandHandler::queueRequest},
    {'I', &CommandHandler::queueQuery}, {'C', &CommandHandler::releaseKey},
    {'D', &CommandHandler::holdKey},    {'L', &CommandHandler::control},
};

Frame dialReply(const Login& login, char seq, int result)
{
    if (result == dial::kAccepted) {
        return loginReport(login, 'B', std::string(1, seq));
    }
    // The result travels as one character, '0' + result: sequence letter 'a' with result 2 gives
    // the payload "a2".
    return loginReport(login, 'K', std::string{seq, static_cast<char>('0' + result)});
}

Handled CommandHandler::handle(const Request& r, platform::Ipv4 peer)
{
    Handled out;
    // A login request never reaches the command table; forLogin returns false for operations it
    // does not own, and only then is the request answered as a query with its own reply endpoints.
    if (r.isLogin()) {
        login(r, peer, out);
    } else if (!forLogin(r, peer, out)) {
        out.replyTo = queryEndpoints(r, peer);
        query(r, out);
    }
    return out;
}

platform::Endpoint CommandHandler::loginEndpoint(const User* user, platform::Ipv4 peer) const
{
    // An event port of 0 means the user has none of its own, so the common port at the peer's
    // address is used.
    const bool own = user != nullptr && user->eventPort != 0;
    return {peer, own ? user->eventPort : eventPort_};
}

std::vector<platform::Endpoint> CommandHandler::queryEndpoints(const Request& r, platform::Ipv4 peer) const
{
    // A matching code from another address is not trusted to pick the client; the request falls
    // through to the address scan.
    if (const Login* l = logins_.byCode(r.loginCode); l != nullptr && l->client.address == peer) {
        return {l->client};
    }
    std::vector<platform::Endpoint> to;
    for (const Login& l : logins_.all()) {
        // Several logins may share one client endpoint; find keeps each endpoint in the list once.
        if (l.client.address == peer && std::find(to.begin(), to.end(), l.client) == to.end()) {
            to.push_back(l.client);
        }
    }
    if (to.empty()) {
        to.push_back({peer, eventPort_});
    }
    return to;
}

void CommandHandler::login(const Request& r, platform::Ipv4 peer, Handled& out)
{
    const auto credentials = parseLogin(r);
    // user is null when parsing fails or the name is unknown, so the check below dereferences
    // credentials only when parsing succeeded.
    const User* user = credentials ? users_.find(credentials->user) : nullptr;
    // Chosen before the password check, so even a refusal reaches a user's own event port.
    const platform::Endpoint client = loginEndpoint(user, peer);
    out.replyTo = {client};
    if (user == nullptr || user->password != credentials->password) {
        out.replies.push_back(loginRefused());
        return;
    }
    // A line of 0 means the extension is not in the numbering; a line without a telephone is
    // refused the same way.
    const int line = ex_.numbering().lineOf(user->extension);
    if (line == 0 || !ex_.extension(line).present) {
        out.replies.push_back(loginNoTelephone());
        return;
    }
    std::optional<Login> replaced;
    // add may displace the terminal's previous login, which comes back in replaced; an empty
    // result is answered as no telephone as well.
    const auto login = logins_.add(user->id, line, client, &replaced);
    if (!login) {
        out.replies.push_back(loginNoTelephone());
        return;
    }
    ex_.setHideNumber(line, user->hideNumber);
    out.replies.push_back(loginAccepted(*login, *user, user->extension));
    // A displaced client at the same endpoint already receives the replies, so only a different
    // endpoint is added.
    if (replaced && replaced->client != client) {
        out.alsoTell.push_back(replaced->client);
    }
    // Every client learns the line's new login code, the replaced one included.
    ex_.reportLine(line);
}

// Questions about lines, conferences, the numbering and the firmware: answered to anyone.
void CommandHandler::query(const Request& r, Handled& out)
{
    // Kind '4' is always the numbering report, whatever the operation letter.
    if (r.kind == '4') {
        out.replies.push_back(numberingReport(ex_, r.port, r.loginCode));
        return;
    }
    switch (r.op) {
        case 'V':
            out.replies.push_back(versionReport(firmware_.major, firmware_.minor));
            return;
        case '0':
            if (r.port >= 1 && r.port <= kCityLines) {
                out.replies.push_back(cityReport(ex_, r.port));
                return;
            }
            break;
        case '1':
            if (isInternal(r.port)) {
                out.replies.push_back(lineReport(ex_, logins_, r.port));
                return;
            }
            break;
        case '4':
            if (r.port >= 1 && r.port <= kConferences) {
                out.replies.push_back(conferenceReport(ex_, r.port));
                return;
            }
            break;
        case '8':
            if (isInternal(r.port)) {
                out.replies.push_back(waitingReport(ex_, logins_, r.port));
                return;
            }
            break;
        case 'A':
            // A function key: the exchange switches the port's relay; the client expects nothing.
            return;
        default:
            break;
    }
    // Anything else is echoed empty, so that the client's queue moves on.
    out.executed = false;
    out.replies.push_back(Frame{r.kind, r.port, r.op, r.loginCode, {}});
}

bool CommandHandler::forLogin(const Request& r, platform::Ipv4 peer, Handled& out)
{
    const Entry* entry = nullptr;
    // The kind test sits inside the loop, so any kind other than 'F' leaves entry null and the
    // request becomes a query.
    for (const Entry& e : kLoginCommands) {
        if (e.op == r.op && r.kind == 'F') {
            entry = &e;
        }
    }
    if (entry == nullptr) {
        return false;
    }
    const Login* login = logins_.byTerminal(r.port);
    const auto known = logins_.endpointOf(r.port, r.loginCode);
    // The endpoint registered for this terminal and code wins; otherwise the query rules choose.
    out.replyTo = known ? std::vector<platform::Endpoint>{*known} : queryEndpoints(r, peer);
    if (login == nullptr || login->code != r.loginCode) {
        // Not (or no longer) this client's login: nothing is done, and the answer carries
        // the code of whoever holds the terminal now, so the client knows it was replaced.
        out.executed = false;
        Login stranger{r.port, login != nullptr ? login->code : std::string(kNoLoginCode), 0, {}, {}};
        if (r.op == '6' || r.op == 'J') {
            // Dial and redirect refusals use the dial reply format, so the client reads them like
            // any other refused call; 'H' is answered as event 'I', the same event as a real queue
            // reply.
            out.replies.push_back(dialReply(stranger, r.queryChar(), dial::kNoFurtherCall));
        } else {
            out.replies.push_back(
                loginReport(stranger, r.op == 'H' ? 'I' : r.op, std::string(1, r.queryChar())));
        }
        return true;
    }
    (this->*(entry->method))(r, *login, out);
    return true;
}

std::uint8_t CommandHandler::permissionsOf(const Login& l) const
{
    const User* u = users_.find(l.user);
    // A login whose user has vanished gets no permissions at all.
    return u == nullptr ? 0 : u->permissions;
}

// "?q" + code (2 digits) + state + optional argument (2 digits).
void CommandHandler::feature(const Request& r, const Login& l, Handled& out)
{
    const std::string_view tail = r.queryTail();
    // A code that cannot be read becomes -1; a tail of only two characters leaves state '2' and
    // argument 0.
    const int code = leadingNumber(tail.substr(0, 2), 2).value_or(-1);
    const char state = tail.size() > 2 ? tail[2] : '2';
    const int argument = tail.size() > 3 ? leadingNumber(tail.substr(3, 2), 2).value_or(0) : 0;
    const auto [now, value] = ex_.feature(l.line, code, state, argument, permissionsOf(l));
    // The reply echoes the sequence letter, then the code in two digits, the state the exchange
    // reports and its value in two digits.
    out.replies.push_back(
        loginReport(l, 'M', std::string(1, r.queryChar()) + dec2(code) + now + dec2(value)));
}

void CommandHandler::dialCommand(const Request& r, const Login& l, Handled& out)
{
    const int result = ex_.dial(l.line, std::string(r.queryTail()), r.queryChar(), permissionsOf(l));
    out.replies.push_back(dialReply(l, r.queryChar(), result));
}

void CommandHandler::redirect(const Request& r, const Login& l, Handled& out)
{
    out.replies.push_back(dialReply(l, r.queryChar(), ex_.redirectCall(l.line, std::string(r.queryTail()))));
}

std::string CommandHandler::queueList(int line) const
{
    // Each queued number is appended in two digits; an empty queue gives an empty payload.
    std::string list;
    for (const int n : ex_.queuedAt(line)) {
        list += dec2(n);
    }
    return list;
}

// "?NN": no sequence letter; the answer is the whole queue list.
void CommandHandler::queueRequest(const Request& r, const Login& l, Handled& out)
{
    // The whole query is read, not its tail, because this command has no sequence letter; an
    // unreadable number becomes 0.
    ex_.queueFor(l.line, leadingNumber(r.query, 2).value_or(0));
    out.replies.push_back(loginReport(l, 'I', queueList(l.line)));
}

void CommandHandler::queueQuery(const Request&, const Login& l, Handled& out)
{
    out.replies.push_back(loginReport(l, 'I', queueList(l.line)));
}

void CommandHandler::releaseKey(const Request& r, const Login& l, Handled& out)
{
    const bool ok = ex_.release(l.line, r.queryChar());
    // The sequence letter is echoed with '1' when the exchange released the call, '0' otherwise.
    out.replies.push_back(loginReport(l, 'C', std::string{r.queryChar(), ok ? '1' : '0'}));
}

void CommandHandler::holdKey(const Request& r, const Login& l, Handled& out)
{
    const bool ok = ex_.hold(l.line, r.queryChar());
    // '4' in the first place announces a held call; an echo must never read as one.
    const char echo = r.queryChar() == '4' ? '?' : r.queryChar();
    out.replies.push_back(loginReport(l, 'D', std::string{echo, ok ? '1' : '0'}));
}

// Kind '0' adds a member to the caller's conference, kind '4' without text returns from a
// private talk; kinds '1'..'4' with two fields change a password.
void CommandHandler::control(const Request& r, const Login& l, Handled& out)
{
    const char kind = r.queryChar();
    const std::string_view text = r.queryTail();
    bool ok = false;
    if (kind == '0') {
        ok = ex_.conferenceAdd(l.line, std::string(text), permissionsOf(l));
    } else if (kind == '4' && text.empty()) {
        ok = ex_.returnFromPrivateTalk(l.line);
    } else {
        // Every other case, kind '4' with text included, is tried as a password change, which
        // rejects kinds without a field width.
        ok = changePassword(l, kind, text);
    }
    out.replies.push_back(loginReport(l, 'L', ok ? "1" : "0"));
}

// Two fields of the kind's width, each padded with '-': the old password must match.
bool CommandHandler::changePassword(const Login& l, char kind, std::string_view fields)
{
    User* user = users_.find(l.user);
    const std::size_t width = Users::fieldWidth(kind);
    std::string* stored = user != nullptr ? Users::password(*user, kind) : nullptr;
    // A width of 0 means the kind has no password; the two fields must together be exactly twice
    // the width.
    if (stored == nullptr || width == 0 || fields.size() != 2 * width) {
        return false;
    }
    // Cuts to the width and fills with '-': with width 4, stored "12" compares as "12--".
    auto padded = [width](std::string_view s) {
        std::string p(s.substr(0, width));
        p.resize(width, '-');
        return p;
    };
    if (fields.substr(0, width) != padded(*stored)) {
        return false;
    }
    std::string_view fresh = fields.substr(width);
    // Trailing '-' are padding: a new field "ab--" stores "ab".
    while (!fresh.empty() && fresh.back() == '-') {
        fresh.remove_suffix(1);
    }
    // A field of dashes only is refused, so an empty password is never stored.
    if (fresh.empty()) {
        return false;
    }
    *stored = std::string(fresh);
    return true;
}

}  // namespace pbxsim
