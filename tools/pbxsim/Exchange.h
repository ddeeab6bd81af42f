#pragma once
// The exchange's call model: desk phones, city lines, calls, holds, queues, redirects,
// pickups, conferences and group calls. It knows nothing of the network: every change is
// recorded in `Changes`, which the server turns into event frames after each command or
// action, so the reply to a command always goes out before the reports it causes.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Lines.h"
#include "Numbering.h"
#include "Scheduler.h"
#include "platform/Clock.h"

namespace pbxsim {

// A report for the login at one line, not a line state.
struct Notice {
    enum class Kind { Setting, Held, DialResult, QueueList };
    Kind kind;
    int line = 0;
    std::string payload;
};

struct Changes {
    std::set<int> lines;        // internal lines whose state changed
    std::set<int> cities;       // city lines 1..4
    std::set<int> waiting;      // lines whose waiting calls changed
    std::set<int> conferences;  // 1..3
    std::vector<Notice> notices;
    bool empty() const
    {
        return lines.empty() && cities.empty() && waiting.empty() && conferences.empty() && notices.empty();
    }
};

// Dial results of the link: accepted (event B) or the digit of event K.
namespace dial {
inline constexpr int kAccepted = -1;
inline constexpr int kInCall = 0;
inline constexpr int kUnavailable = 1;
inline constexpr int kBusy = 2;
inline constexpr int kNoCityLine = 3;
inline constexpr int kExternalBusy = 4;
inline constexpr int kWrongNumber = 5;
inline constexpr int kNoFurtherCall = 6;
inline constexpr int kWaitingForCall = 7;
inline constexpr int kGroupFailed = 8;
inline constexpr int kConferenceFailed = 9;
inline constexpr int kGroupStarted = 10;
}  // namespace dial

struct ExchangeTiming {
    std::uint32_t externalAnswerMs = 0;  // 0: external parties answer only when told to
    std::uint32_t groupTimeoutMs = 30000;
    std::size_t queueLimit = 4;
};

class Exchange {
public:
    Exchange(const platform::Clock& clock, ExchangeTiming timing = {});

    // --- the desk phones and the outside world
    bool liftHandset(int line);
    bool hangUp(int line);
    // A caller on city line `city` (1..4) rings the extension with directory number `number`.
    bool ringFromCity(int city, const std::string& callerNumber, int number);
    // The external party of a city line answers, or hangs up (gives up, leaves a conference).
    bool externalAnswer(int city);
    bool externalHangUp(int city);
    // An extension calls another one from its desk phone (lifting the handset first).
    int callExtension(int fromLine, int toNumber);
    void setPresent(int line, bool present);
    void setFaulty(int line, bool faulty);
    void setCityOutOfService(int city, bool outOfService);
    void setExternalBusy(const std::string& number, bool busy);
    void setHideNumber(int line, bool on);

    // --- what clients ask for, on behalf of the login's line
    // Digits as the client sends them (marker on the first character), `seq` the sequence letter.
    int dial(int line, const std::string& text, char seq, std::uint8_t permissions);
    int redirectCall(int line, const std::string& digits);
    bool release(int line, char arg);
    bool hold(int line, char arg);
    // Enters `line` into the call queue of the extension `number`; the queue list follows.
    void queueFor(int line, int number);
    std::vector<int> queuedAt(int line) const;  // directory numbers
    // A setting: returns state character and argument for the setting report.
    std::pair<char, int> feature(int line, int code, char state, int argument, std::uint8_t permissions);
    bool conferenceAdd(int line, const std::string& number, std::uint8_t permissions);
    // The owner of a conference steps aside with one member (an internal line or a city
    // party 17..20) from its desk phone; the others keep talking. Both stay members.
    bool privateTalk(int owner, int party);
    // Back from the private talk to the whole conference (the client's conference control).
    bool returnFromPrivateTalk(int owner);

    // --- queries
    const Extension& extension(int line) const { return ext_.at(line); }
    const CityLine& city(int city) const { return city_.at(city); }
    const Conference& conference(int n) const { return conf_.at(n); }
    bool groupActive(int line) const { return group_.at(line).active; }
    Numbering& numbering() { return numbering_; }
    const Numbering& numbering() const { return numbering_; }
    int lastRinging() const { return lastRinging_; }
    const platform::Clock& clock() const { return clock_; }

    // Runs what is due (scheduled answers, group time-outs).
    void tick();
    long msToNextTimer() const { return scheduler_.msToNext(); }
    Scheduler& scheduler() { return scheduler_; }

    // Reports the line again although nothing changed (its login code did).
    void reportLine(int line) { touch(line); }
    Changes takeChanges();

private:
    struct Route {
        int result = dial::kAccepted;
        int line = 0;
    };
    struct Target {
        bool external = false;
        int line = 0;
        std::string number;
    };

    bool validLine(int line) const { return isInternal(line); }
    void touch(int line) { changes_.lines.insert(line); }
    void touchCity(int city) { changes_.cities.insert(city); }
    void touchWaiting(int line) { changes_.waiting.insert(line); }
    void notify(Notice::Kind kind, int line, std::string payload);

    // calls
    std::optional<Target> parseTarget(const std::string& digits, int& result) const;
    Route route(int fromLine, int toLine, bool incoming) const;
    int checkCaller(int line, int marker) const;
    int validate(int line, const std::string& digits, int marker, Target& target) const;
    void place(int line, const PendingDial& dial);
    void ring(int line, int party);
    void promptFor(int line, const PendingDial& dial, const std::string& shownNumber, char seq);
    int seizeCity(int line, const std::string& number, int conference);
    void freeCity(int city);
    void answer(int line);
    void detach(int party, int from);
    void dropWaiting(int line, int party);
    void serveQueues();
    void scheduleExternalAnswer(int city);

    // conferences and groups (ExchangeConference.cpp)
    int conferenceOf(int owner) const;
    int memberConference(int line) const;
    int openConference(int owner);
    bool joinConference(int line);
    void leaveConference(int line);
    void cityLeavesConference(int city);
    void endConference(int n);
    void groupRing(int owner, int member);
    bool groupAnswered(int line);
    void cancelGroup(int owner);
    void groupTimeout(int owner, unsigned id);

    // features (ExchangeFeatures.cpp)
    bool pickup(int line, int fromLine);
    bool intrude(int line, int number);
    std::pair<char, int> redirectSetting(int line, int code, char state, int argument);
    bool swapTo(int line, int slot);
    bool partyAnswered(int party) const;
    int redirectOut(int line, int party, const std::string& number);

    const platform::Clock& clock_;
    ExchangeTiming timing_;
    Scheduler scheduler_;
    Numbering numbering_;
    std::array<Extension, kExtensions + 1> ext_{};
    std::array<CityLine, kCityLines + 1> city_{};
    std::array<Conference, kConferences + 1> conf_{};
    std::array<Group, kExtensions + 1> group_{};
    std::array<char, kExtensions + 1> groupSeq_{};
    std::set<std::string> busyExternal_;
    int lastRinging_ = 0;
    unsigned nextId_ = 1;
    Changes changes_;
};

}  // namespace pbxsim
