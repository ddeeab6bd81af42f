/*
 * Ties the call model, users, logins, command handler, network and outbox into one exchange driven
 * by poll(). Each pass answers discovery and hands complete commands to handleRequest(). It then
 * runs the exchange's timers, lets flush() turn the accumulated changes into report frames for
 * every logged-in client, and releases delayed frames last. Most test actions change the exchange
 * directly and call flush() themselves, so their reports leave at once. Event frames pass through
 * the outbox, where the fault settings apply; discovery replies go straight to the network.
 */
#include "PbxSim.h"

#include <algorithm>

#include "Reports.h"
#include "common/Cp1250.h"

namespace pbxsim {

// handler_ keeps references to exchange_, users_ and logins_, all of which are declared before it,
// and the outbox's send function forwards to network_.
PbxSim::PbxSim(const platform::Clock& clock, PbxOptions options)
    : clock_(clock),
      options_(std::move(options)),
      exchange_(clock, options_.timing),
      handler_(exchange_, users_, logins_, options_.firmware, options_.clientEventPort),
      network_(clock),
      outbox_(clock, [this](const std::string& bytes, platform::Endpoint to) { network_.send(bytes, to); })
{
}

bool PbxSim::start()
{
    // The configured address serves as both the discovery bind address and the public address for
    // commands and events.
    return network_.open({options_.address, options_.discoveryPort}, options_.address, options_.commandPort);
}

void PbxSim::stop()
{
    network_.close();
}

void PbxSim::poll()
{
    answerDiscovery();
    takeCommands();
    exchange_.tick();
    flush();
    outbox_.flushDue();
}

long PbxSim::msToNextTimer() const
{
    // Merges two next-due times in which -1 means none: 120 and -1 give 120, and 120 and 40 give
    // 40.
    const long a = exchange_.msToNextTimer();
    const long b = outbox_.msToNext();
    if (a < 0 || b < 0) {
        return a < 0 ? b : a;
    }
    return std::min(a, b);
}

// The name in the first 15 bytes, padded with spaces as the clients pad the name they look
// for, then the firmware version.
std::string PbxSim::discoveryReply() const
{
    // Converted to CP1250 before cutting, so the 15-byte limit counts encoded bytes.
    std::string reply = common::cp1250::fromUtf8(options_.name).substr(0, 15);
    reply.resize(15, ' ');
    reply += '\0';
    reply += dec2(options_.firmware.major) + "." + dec2(options_.firmware.minor);
    // The reply is then padded with NULs to exactly 40 bytes.
    reply.resize(40, '\0');
    return reply;
}

void PbxSim::answerDiscovery()
{
    // Loops while requests keep arriving; a silent exchange still reads them but sends nothing
    // back.
    while (const auto from = network_.receiveDiscovery()) {
        if (!silent_) {
            network_.send(discoveryReply(), *from);
        }
    }
}

void PbxSim::takeCommands()
{
    for (const Incoming& in : network_.pollCommands(silent_)) {
        handleRequest(in.text, in.peer);
    }
}

bool PbxSim::handleRequest(std::string_view text, platform::Ipv4 peer)
{
    const auto request = parseRequest(text);
    if (!request) {
        return false;
    }
    // Every parsed command is logged before the handler sees it, whatever the handler then does
    // with it.
    log_.push_back(LoggedCommand{request->path, peer, clock_.now()});
    // Function-key requests ('F' with op 'A') also record their port for tests to inspect.
    if (request->kind == 'F' && request->op == 'A') {
        functionKeys_.push_back(request->port);
    }
    const Handled handled = handler_.handle(*request, peer);
    // Each reply frame goes to each of the handler's reply addresses; flush() then reports the
    // changes the command caused, with alsoTell added to the recipients.
    for (const Frame& f : handled.replies) {
        for (const auto& to : handled.replyTo) {
            sendTo(f, to);
        }
    }
    flush(handled.alsoTell);
    return true;
}

void PbxSim::sendTo(const Frame& frame, platform::Endpoint to)
{
    outbox_.post(frame.encode(), to);
}

std::vector<platform::Endpoint> PbxSim::recipients(const std::vector<platform::Endpoint>& alsoTell) const
{
    // alsoTell comes first, and logged-in clients are appended without repeats, so a client logged
    // in on two lines gets each frame once.
    std::vector<platform::Endpoint> to = alsoTell;
    for (const Login& l : logins_.all()) {
        if (std::find(to.begin(), to.end(), l.client) == to.end()) {
            to.push_back(l.client);
        }
    }
    return to;
}

void PbxSim::flush(const std::vector<platform::Endpoint>& alsoTell)
{
    const Changes changes = exchange_.takeChanges();
    // Returns early when nothing has changed, which keeps the flush() after every action cheap.
    if (changes.empty()) {
        return;
    }
    std::vector<Frame> frames;
    // Frames are grouped by kind (lines, city lines, waiting calls, conferences), and each one
    // goes to every recipient.
    for (const int line : changes.lines) {
        frames.push_back(lineReport(exchange_, logins_, line));
    }
    for (const int c : changes.cities) {
        frames.push_back(cityReport(exchange_, c));
    }
    for (const int line : changes.waiting) {
        frames.push_back(waitingReport(exchange_, logins_, line));
    }
    for (const int n : changes.conferences) {
        frames.push_back(conferenceReport(exchange_, n));
    }
    const auto to = recipients(alsoTell);
    for (const Frame& f : frames) {
        for (const auto& address : to) {
            sendTo(f, address);
        }
    }
    // Indexed by the notice kind's integer value, so the kinds map in order to M, D, K and I.
    static constexpr char kEventOf[] = {'M', 'D', 'K', 'I'};
    for (const Notice& n : changes.notices) {
        // A notice goes only to the client logged in on its line; a line without a login gets
        // none.
        if (const Login* l = logins_.byLine(n.line)) {
            sendTo(loginReport(*l, kEventOf[static_cast<int>(n.kind)], n.payload), l->client);
        }
    }
}

bool PbxSim::liftHandset(int ext)
{
    const bool ok = exchange_.liftHandset(lineOf(ext));
    flush();
    return ok;
}

bool PbxSim::hangUp(int ext)
{
    const bool ok = exchange_.hangUp(lineOf(ext));
    flush();
    return ok;
}

bool PbxSim::ringFromCity(int city, const std::string& callerNumber, int ext)
{
    const bool ok = exchange_.ringFromCity(city, callerNumber, ext);
    flush();
    return ok;
}

int PbxSim::callExtension(int fromExt, int toExt)
{
    const int result = exchange_.callExtension(lineOf(fromExt), toExt);
    flush();
    return result;
}

bool PbxSim::giveUp(int cityOrExt)
{
    // Values 1..kCityLines are city lines and anything else is an extension; the two ranges stay
    // apart because extensions start at 10 by default.
    if (cityOrExt >= 1 && cityOrExt <= kCityLines) {
        return externalHangUp(cityOrExt);
    }
    return hangUp(cityOrExt);
}

bool PbxSim::externalAnswer(int city)
{
    const bool ok = exchange_.externalAnswer(city);
    flush();
    return ok;
}

bool PbxSim::externalHangUp(int city)
{
    const bool ok = exchange_.externalHangUp(city);
    flush();
    return ok;
}

bool PbxSim::privateTalk(int ownerExt, int memberExtOrCity)
{
    // Uses the same split as giveUp(); a city line is passed to the exchange as kCityBase plus the
    // city number.
    const bool city = memberExtOrCity >= 1 && memberExtOrCity <= kCityLines;
    return exchange_.privateTalk(lineOf(ownerExt),
                                 city ? kCityBase + memberExtOrCity : lineOf(memberExtOrCity));
}

void PbxSim::setPresent(int ext, bool present)
{
    exchange_.setPresent(lineOf(ext), present);
    flush();
}

void PbxSim::setFaulty(int ext, bool faulty)
{
    exchange_.setFaulty(lineOf(ext), faulty);
    flush();
}

void PbxSim::setDoNotDisturb(int ext, bool on)
{
    // Goes through the exchange's feature entry point with permission::kAll, so no user's
    // permissions limit it.
    exchange_.feature(lineOf(ext), 7, on ? '1' : '0', 0, permission::kAll);
    flush();
}

void PbxSim::setCityOutOfService(int city, bool outOfService)
{
    exchange_.setCityOutOfService(city, outOfService);
    flush();
}

void PbxSim::logoutExtension(int ext)
{
    const Login* l = logins_.byLine(lineOf(ext));
    if (l == nullptr) {
        return;
    }
    // Copied because l points into logins_ and that login is removed next; the Z frame still needs
    // its line, code and client.
    const Login gone = *l;
    logins_.remove(gone.terminalId);
    sendTo(Frame{'F', gone.line, 'Z', gone.code, {}}, gone.client);
}

void PbxSim::logoutAll()
{
    // Recipients are collected before the logins go, since afterwards recipients() would find no
    // clients.
    const auto to = recipients({});
    while (!logins_.all().empty()) {
        logins_.remove(logins_.all().front().terminalId);
    }
    for (const auto& address : to) {
        // Event 7 carries kNoLoginCode because no login remains.
        sendTo(Frame{'F', 1, '7', std::string(kNoLoginCode), {}}, address);
    }
}

void PbxSim::setFirmware(int major, int minor)
{
    // Stored so that later discovery replies carry the new version too.
    options_.firmware = Firmware{major, minor};
    for (const auto& address : recipients({})) {
        sendTo(versionReport(major, minor), address);
    }
}

}  // namespace pbxsim
