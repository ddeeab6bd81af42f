#pragma once
// The substitute exchange as one object: the call model, its users and logins, and the
// sockets on loopback endpoints given by the caller. poll() never blocks, so a test pumps
// the exchange and a client in one loop on one fake clock. Actions name extensions by their
// directory numbers (10..25 by default) and city lines by 1..4.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CommandHandler.h"
#include "Exchange.h"
#include "Logins.h"
#include "Network.h"
#include "Outbox.h"
#include "Users.h"
#include "platform/Clock.h"
#include "platform/Socket.h"

namespace pbxsim {

struct PbxOptions {
    // Where the exchange listens. The real exchange answers on every address; tests pass
    // 127.0.0.1 and port 0 (ephemeral) for the discovery and command ports.
    platform::Ipv4 address = platform::Ipv4::any();
    std::uint16_t discoveryPort = 30303;
    std::uint16_t commandPort = 80;
    std::uint16_t clientEventPort = 2007;  // unless a user has a port of its own (User::eventPort)
    std::string name = "Centrala";         // the discovery reply carries it in its first 15 bytes
    Firmware firmware;
    ExchangeTiming timing;
};

struct LoggedCommand {
    std::string text;  // the path, e.g. "/F056AB?C12"
    platform::Ipv4 peer;
    platform::Tick at = 0;
};

class PbxSim {
public:
    PbxSim(const platform::Clock& clock, PbxOptions options = {});

    bool start();
    void stop();
    // Answers discovery, takes waiting commands, runs what is due. Never blocks.
    void poll();
    // Milliseconds until something is due without input (-1: nothing).
    long msToNextTimer() const;
    std::vector<int> fds() const { return network_.fds(); }

    platform::Endpoint discoveryEndpoint() const { return network_.discoveryEndpoint(); }
    platform::Endpoint commandEndpoint() const { return network_.commandEndpoint(); }

    // --- set-up
    void addUser(User user) { users_.add(std::move(user)); }
    Users& users() { return users_; }
    const Logins& logins() const { return logins_; }
    bool renumber(int line, int number) { return exchange_.numbering().setNumber(line, number); }

    // --- the desk phones and the outside world (each sends the reports it causes)
    bool liftHandset(int ext);
    bool hangUp(int ext);
    bool answer(int ext) { return liftHandset(ext); }
    bool ringFromCity(int city, const std::string& callerNumber, int ext);
    int callExtension(int fromExt, int toExt);
    // A caller gives up: a city caller hangs up, an extension puts its handset down.
    bool giveUp(int cityOrExt);
    bool externalAnswer(int city);
    bool externalHangUp(int city);
    // The owner of a conference talks alone with one member (an extension, or city line 1..4).
    bool privateTalk(int ownerExt, int memberExtOrCity);
    void setPresent(int ext, bool present);
    void setFaulty(int ext, bool faulty);
    void setDoNotDisturb(int ext, bool on);
    void setExternalBusy(const std::string& number, bool busy) { exchange_.setExternalBusy(number, busy); }
    void setCityOutOfService(int city, bool outOfService);
    // The exchange takes a line's login away (event Z) or logs everyone out (event 7).
    void logoutExtension(int ext);
    void logoutAll();

    // --- state
    int lineOf(int ext) const { return exchange_.numbering().lineOf(ext); }
    const Extension& phone(int ext) const { return exchange_.extension(lineOf(ext)); }
    const CityLine& cityLine(int city) const { return exchange_.city(city); }
    const Conference& conference(int n) const { return exchange_.conference(n); }
    Exchange& exchange() { return exchange_; }
    const std::vector<LoggedCommand>& commandLog() const { return log_; }
    const std::vector<int>& functionKeys() const { return functionKeys_; }
    std::size_t framesSent() const { return outbox_.sentCount(); }

    // --- faults
    void setSilent(bool silent) { silent_ = silent; }
    void setFaults(Faults faults) { outbox_.setFaults(faults); }
    // The exchange appears at another loopback address (discovery replies, events, commands).
    bool moveTo(platform::Ipv4 address) { return network_.moveTo(address); }
    // A new firmware version; logged-in clients are told at once.
    void setFirmware(int major, int minor);
    void setName(std::string name) { options_.name = std::move(name); }

    // Takes one request as it arrived from `peer` on the command port, with or without its
    // terminator; false when it is not a command. poll() hands every request here.
    bool handleRequest(std::string_view text, platform::Ipv4 peer);

    // Sends the reports of whatever changed since the last call.
    void flush(const std::vector<platform::Endpoint>& alsoTell = {});

private:
    void answerDiscovery();
    void takeCommands();
    void sendTo(const Frame& frame, platform::Endpoint to);
    std::vector<platform::Endpoint> recipients(const std::vector<platform::Endpoint>& alsoTell) const;
    std::string discoveryReply() const;

    const platform::Clock& clock_;
    PbxOptions options_;
    Exchange exchange_;
    Users users_;
    Logins logins_;
    CommandHandler handler_;
    Network network_;
    Outbox outbox_;
    bool silent_ = false;
    std::vector<LoggedCommand> log_;
    std::vector<int> functionKeys_;
};

}  // namespace pbxsim
