// End-to-end timings of the telephone against the substitute exchange on loopback, on the
// real clock. Passes run when a socket becomes readable or the brain's next deadline comes,
// as the shell runs them; nothing polls on a fixed period.
//
//   Sync:       login reply taken -> synchronisation done and the final own-line query answered
//   FrameToState: the exchange sends the ringing report -> the brain rings
//   ActionToWire: the user presses a key (hide number) -> the exchange has the command
//   ReportToDisplay: the exchange has answered a dial (extension unavailable) -> the display
//                    shows the notice
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "PbxSim.h"
#include "app/Brain.h"
#include "app/FaceLayout.h"
#include "app/RecordingView.h"
#include "app/Settings.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"
#include "e2e/LoopbackRig.h"
#include "platform/Clock.h"
#include "telephony/FakeLineHost.h"

namespace {

using Clock = std::chrono::steady_clock;

using e2e::freeUdpPort;
using e2e::user;

class Rig {
public:
    Rig() : eventPort_(freeUdpPort()), pbx_(clock_, options())
    {
        pbx_.addUser(user("jan", "tajne", 12));
        pbx_.start();
        settings.name = "Centrala";
        brain = std::make_unique<app::Brain>(clock_, view, settings, directory,
                                             app::PhoneLists{book, missed, received, dialled},
                                             e2e::loopbackEndpoints(pbx_, eventPort_));
        brain->start();
    }

    // Runs passes as the shell would until `done`: wait for readiness or the next deadline.
    // `afterExchange` runs after each poll of the exchange.
    template <typename Done, typename AfterExchange>
    bool runUntil(Done done, AfterExchange afterExchange, int maxPasses = 100000)
    {
        for (int i = 0; i < maxPasses; ++i) {
            if (done()) {
                return true;
            }
            std::vector<int> fds = pbx_.fds();
            for (int fd : brain->watchedSockets()) {
                fds.push_back(fd);
            }
            const platform::Tick now = clock_.now();
            int timeout = static_cast<int>(std::min<std::uint32_t>(brain->nextWakeAt() - now, 50));
            const long pbxDue = pbx_.msToNextTimer();
            if (pbxDue >= 0) {
                timeout = std::min<int>(timeout, static_cast<int>(pbxDue));
            }
            platform::waitReadable(fds.data(), fds.size(), timeout);
            pbx_.poll();
            afterExchange();
            brain->ApplicationIdle();
        }
        return done();
    }
    template <typename Done>
    bool runUntil(Done done, int maxPasses = 100000)
    {
        return runUntil(
            done, [] {}, maxPasses);
    }

    // Logged in, synchronised and quiet.
    bool logIn()
    {
        runUntil([&] { return brain->loginEnabled(); });
        brain->ButtonOkClick("jan", "tajne");
        return runUntil([&] { return synchronised(); });
    }

    bool synchronised() const
    {
        return brain->loggedIn() && !brain->protocol().synchronising() && brain->protocol().queue().empty();
    }

    pbxsim::PbxSim& pbx() { return pbx_; }

    app::test::RecordingView view;
    app::MemorySettings settings;
    telephony::test::FakeDirectory directory;
    data::KsiazkaTel book;
    data::HistoriaRozmow missed;
    data::HistoriaRozmow received;
    data::HistoriaRozmow dialled;
    std::unique_ptr<app::Brain> brain;

private:
    pbxsim::PbxOptions options() const
    {
        pbxsim::PbxOptions o;
        o.address = e2e::kPbxAddress;
        o.discoveryPort = 0;
        o.commandPort = 0;
        o.clientEventPort = eventPort_;
        o.name = "Centrala";
        return o;
    }

    platform::MonotonicClock clock_;
    std::uint16_t eventPort_;
    pbxsim::PbxSim pbx_;
};

void report(benchmark::State& state, std::vector<double>& samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty()) {
        return;
    }
    state.counters["min_ms"] = samples.front();
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["max_ms"] = samples.back();
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void BM_PostLoginSync(benchmark::State& state)
{
    Rig rig;
    rig.runUntil([&] { return rig.brain->loginEnabled(); });
    std::vector<double> samples;
    for (auto _ : state) {
        rig.brain->ButtonOkClick("jan", "tajne");
        rig.runUntil([&] { return rig.brain->loggedIn(); });
        const auto start = Clock::now();
        if (!rig.runUntil([&] { return rig.synchronised(); })) {
            state.SkipWithError("synchronisation did not finish");
            break;
        }
        const double ms = msSince(start);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        rig.brain->MenuLogout();
    }
    report(state, samples);
}
BENCHMARK(BM_PostLoginSync)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_FrameToState(benchmark::State& state)
{
    Rig rig;
    rig.runUntil([&] { return rig.brain->loginEnabled(); });
    rig.brain->ButtonOkClick("jan", "tajne");
    rig.runUntil([&] { return rig.synchronised(); });
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        rig.pbx().ringFromCity(1, "601222333", 12);  // the report leaves now
        if (!rig.runUntil([&] { return rig.brain->calls().ringing; })) {
            state.SkipWithError("the ring did not arrive");
            break;
        }
        const double ms = msSince(start);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        rig.pbx().giveUp(1);
        rig.runUntil([&] { return !rig.brain->calls().ringing; });
        rig.runUntil([&] { return rig.brain->protocol().queue().empty(); }, 50);
    }
    report(state, samples);
}
BENCHMARK(BM_FrameToState)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ActionToWire(benchmark::State& state)
{
    Rig rig;
    if (!rig.logIn()) {
        state.SkipWithError("no login");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const std::size_t before = rig.pbx().commandLog().size();
        const auto start = Clock::now();
        rig.brain->FaceClick(app::element::HideNumberKey);  // the key as the face reports it
        double ms = -1;
        rig.runUntil([&] { return ms >= 0; },
                     [&] {
                         if (ms < 0 && rig.pbx().commandLog().size() > before) {
                             ms = msSince(start);
                         }
                     });
        if (ms < 0) {
            state.SkipWithError("the command did not arrive");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        rig.runUntil([&] { return rig.brain->protocol().queue().empty(); });
    }
    report(state, samples);
}
BENCHMARK(BM_ActionToWire)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ReportToDisplay(benchmark::State& state)
{
    Rig rig;
    if (!rig.logIn()) {
        state.SkipWithError("no login");
        return;
    }
    rig.pbx().setDoNotDisturb(15, true);
    rig.runUntil([&] { return rig.brain->lines().internal(rig.pbx().lineOf(15))->dnd(); });
    std::vector<double> samples;
    for (auto _ : state) {
        const std::size_t before = rig.pbx().commandLog().size();
        rig.brain->DialNumber("15");
        std::optional<Clock::time_point> answered;
        const bool shown =
            rig.runUntil([&] { return rig.brain->modes().displayMode() == app::mode::Unreachable; },
                         [&] {
                             // The poll that took the dial has sent the answer.
                             if (!answered && rig.pbx().commandLog().size() > before) {
                                 answered = Clock::now();
                             }
                         });
        if (!shown || !answered) {
            state.SkipWithError("the notice did not appear");
            break;
        }
        const double ms = msSince(*answered);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        rig.brain->modes().SetMode(app::mode::Idle);
        rig.runUntil([&] { return rig.brain->protocol().queue().empty(); });
    }
    report(state, samples);
}
BENCHMARK(BM_ReportToDisplay)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
