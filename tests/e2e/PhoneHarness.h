#pragma once
// The whole telephone without a window: the brain with a recording view, the substitute
// exchange in the same thread, real sockets on loopback with test ports, and one fake clock
// that both sides read. Nothing here sleeps: a round is one exchange poll and one brain
// pass; between rounds the harness waits only for socket readiness, a bounded number of times.
//
// Two rhythms. The rounds of pumpUntil(), settle() and advance() run a pass every round,
// whatever the brain asks for: handy when a test is about something other than time. The
// when-due calls (runWhenDueUntil(), runWhenDue(), afterInput()) drive the brain the way
// the Qt shell does: a pass only when nextWakeAt() has come, a watched socket is readable,
// or the user did something; with nothing readable, fake time jumps straight to the next
// deadline. Timing faults that a steady pump hides show there.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackRig.h"
#include "PbxSim.h"
#include "app/Brain.h"
#include "app/DataDirectory.h"
#include "app/RecordingView.h"
#include "app/Settings.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"
#include "platform/Clock.h"
#include "platform/Socket.h"

namespace e2e {

inline constexpr platform::Ipv4 kMovedAddress{0x7F000002u};  // 127.0.0.2

// True when tick `a` lies after `b` on the wrapping scale.
inline bool tickAfter(platform::Tick a, platform::Tick b)
{
    return static_cast<std::int32_t>(a - b) > 0;
}

inline platform::Tick earlierTick(platform::Tick a, platform::Tick b)
{
    return tickAfter(a, b) ? b : a;
}

inline std::filesystem::path freshFolder(const std::string& name)
{
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("rovizov-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

struct HarnessOptions {
    pbxsim::Firmware firmware;
    bool startPbx = true;
    std::string folderName = "phone";
    // Commands go to this port instead of the exchange's (0: the exchange's).
    std::uint16_t commandPort = 0;
};

class PhoneHarness {
public:
    explicit PhoneHarness(HarnessOptions options = {})
        : eventPort_(freeUdpPort()),
          commandPort_(options.commandPort),
          pbx(clock, pbxOptions(options)),
          folder(freshFolder(options.folderName)),
          directory(book, {missed, received, dialled}, folder, [] { return std::string("Centrala"); })
    {
        settings.name = "Centrala";
        missed.load(folder, "Centrala", data::HistoriaRozmow::kMissedFile);
        received.load(folder, "Centrala", data::HistoriaRozmow::kReceivedFile);
        dialled.load(folder, "Centrala", data::HistoriaRozmow::kDialledFile);
        pbx.addUser(user("jan", "tajne", 12));
        pbx.addUser(user("bez", "linii", 40));
        if (options.startPbx) {
            pbx.start();
        }
    }
    ~PhoneHarness() { std::filesystem::remove_all(folder); }

    // Creates and starts the brain (after the test has set up settings and the book).
    app::Brain& startPhone()
    {
        app::BrainEndpoints endpoints = loopbackEndpoints(pbx, eventPort_);
        if (commandPort_ != 0) {
            endpoints.commandPort = commandPort_;
        }
        brain = std::make_unique<app::Brain>(clock, view, settings, directory,
                                             app::PhoneLists{book, missed, received, dialled}, endpoints,
                                             services);
        brain->start();
        return *brain;
    }

    // One round; the clock moves on 1 ms, as passes of the loop are apart.
    void round()
    {
        clock.advance(1);
        pbx.poll();
        brain->ApplicationIdle();
    }

    // Rounds until `done` holds; false when the bound ran out first.
    bool pumpUntil(const std::function<bool()>& done, int maxRounds = 3000)
    {
        for (int i = 0; i < maxRounds; ++i) {
            if (done()) {
                return true;
            }
            round();
            waitForTraffic(0);
        }
        return done();
    }

    // Rounds until nothing is left on the wire and the command connection is idle.
    void settle(int maxRounds = 3000)
    {
        int quiet = 0;
        for (int i = 0; i < maxRounds && quiet < 3; ++i) {
            round();
            quiet = (waitForTraffic(2) == 0 && brain->protocol().queue().empty()) ? quiet + 1 : 0;
        }
    }

    // Lets fake time pass in 50 ms steps, each followed by a few rounds.
    void advance(std::uint32_t ms)
    {
        for (std::uint32_t t = 0; t < ms; t += 50) {
            clock.advance(std::min<std::uint32_t>(50, ms - t) - 1);
            for (int i = 0; i < 4; ++i) {
                round();
                waitForTraffic(0);
            }
        }
    }

    // --- when-due rhythm

    // The pass the shell queues after user input (a key, a click, a menu).
    void afterInput()
    {
        pbx.poll();
        brain->ApplicationIdle();
    }

    // Drives the brain as the shell would until `done` holds, for at most `maxMs` of fake
    // time. Returns the tick at which `done` first held (it is checked after every step),
    // or nothing when the time ran out first.
    std::optional<platform::Tick> runWhenDueUntil(const std::function<bool()>& done, std::uint32_t maxMs)
    {
        const platform::Tick limit = clock.now() + maxMs;
        for (int step = 0; step < kMaxWhenDueSteps; ++step) {
            if (done()) {
                return clock.now();
            }
            if (!stepWhenDue(limit)) {
                return done() ? std::optional<platform::Tick>(clock.now()) : std::nullopt;
            }
        }
        ADD_FAILURE() << "the brain never let the shell sleep: " << kMaxWhenDueSteps << " steps";
        return std::nullopt;
    }

    // Lets `ms` of fake time pass in the when-due rhythm.
    void runWhenDue(std::uint32_t ms)
    {
        runWhenDueUntil([] { return false; }, ms);
    }

    bool findPbx()
    {
        return pumpUntil([&] { return brain->loginEnabled(); });
    }

    bool logIn(const std::string& user = "jan", const std::string& password = "tajne")
    {
        brain->ButtonOkClick(user, password);
        pumpUntil([&] { return brain->loggedIn() && !brain->protocol().synchronising(); });
        settle();
        return brain->loggedIn() && !brain->protocol().synchronising();
    }

    std::uint16_t eventPort() const { return eventPort_; }

    // A frame that looks as if the exchange sent it (from its address to the client's event
    // port), for reports the substitute exchange has no action for. Then the phone settles.
    void sendFrameAsPbx(const std::string& frame)
    {
        platform::UdpSocket fake;
        fake.open({kPbxAddress, 0}, {});
        fake.sendTo(frame.data(), frame.size(), {kPbxAddress, eventPort_});
        settle();
    }

private:
    // A shell that keeps being woken at once (or by a socket nobody reads) never sleeps;
    // this many steps without reaching the deadline means exactly that.
    static constexpr int kMaxWhenDueSteps = 100000;
    // How long (real time) the quiet network is given before fake time jumps: loopback
    // delivers at once, this only covers a busy machine.
    static constexpr int kQuietMs = 5;

    // One step of the shell's loop: the exchange takes what reached it; the brain runs a
    // pass when its deadline has come or one of its sockets is readable; with nothing to do,
    // fake time jumps to the next deadline (the brain's, the exchange's or `limit`). False
    // when `limit` is reached with nothing left to do.
    bool stepWhenDue(platform::Tick limit)
    {
        pbx.poll();
        if (!tickAfter(brain->nextWakeAt(), clock.now())) {
            brain->ApplicationIdle();
            ++whenDuePasses;
            return true;
        }
        std::vector<int> own = brain->watchedSockets();
        if (platform::waitReadable(own.data(), own.size(), 0) > 0) {
            brain->ApplicationIdle();
            ++whenDuePasses;
            return true;
        }
        if (waitForTraffic(kQuietMs) > 0) {
            return true;  // the exchange's turn, or the brain's on the next step
        }
        platform::Tick next = brain->nextWakeAt();
        if (const long pbxMs = pbx.msToNextTimer(); pbxMs == 0) {
            return true;  // the exchange has something due: its poll comes first
        } else if (pbxMs > 0) {
            next = earlierTick(next, clock.now() + static_cast<platform::Tick>(pbxMs));
        }
        next = earlierTick(next, limit);
        if (!tickAfter(next, clock.now())) {
            return false;
        }
        clock.set(next);
        return true;
    }

    int waitForTraffic(int timeoutMs)
    {
        std::vector<int> fds = pbx.fds();
        for (int fd : brain->watchedSockets()) {
            fds.push_back(fd);
        }
        return platform::waitReadable(fds.data(), fds.size(), timeoutMs);
    }

    pbxsim::PbxOptions pbxOptions(const HarnessOptions& o) const
    {
        pbxsim::PbxOptions p;
        p.address = kPbxAddress;
        p.discoveryPort = 0;
        p.commandPort = 0;
        p.clientEventPort = eventPort_;
        p.name = "Centrala";
        p.firmware = o.firmware;
        return p;
    }

    std::uint16_t eventPort_;
    std::uint16_t commandPort_;

public:
    // Passes run by the when-due rhythm so far.
    int whenDuePasses = 0;
    platform::FakeClock clock;
    pbxsim::PbxSim pbx;
    app::test::RecordingView view;
    app::MemorySettings settings;
    app::BrainServices* services = nullptr;  // set before startPhone()
    std::filesystem::path folder;
    data::KsiazkaTel book;
    data::HistoriaRozmow missed;
    data::HistoriaRozmow received;
    data::HistoriaRozmow dialled;
    app::DataDirectory directory;
    std::unique_ptr<app::Brain> brain;
};

}  // namespace e2e
