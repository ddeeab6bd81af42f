// The per-frame cost of the PBX link (read, pre-screen, match against a full queue,
// dispatch) and the cost of building command texts. Goals: under 2 us per frame, under
// 200 ns per command.
#include <benchmark/benchmark.h>

#include <string>

#include "pbx/Commands.h"
#include "pbx/EventFrame.h"
#include "pbx/PbxProtocol.h"
#include "platform/Clock.h"

namespace {

class Sink : public pbx::PbxEvents {
public:
    void onInternalLineState(const pbx::EventFrame& f) override
    {
        // A copy: newer Google Benchmark deprecates DoNotOptimize on a const value.
        int line = f.line;
        benchmark::DoNotOptimize(line);
    }
};

class NullChannel : public pbx::CommandChannel {
public:
    int enqueue(const char*, std::size_t length) override { return static_cast<int>(length); }
    bool nothingToSend() const override { return true; }
};

// A logged-in protocol with the 60 synchronisation commands queued and `head` in flight.
void prepare(pbx::PbxProtocol& protocol, bool dialInFlight)
{
    NullChannel channel;
    if (dialInFlight) {
        protocol.dial("601234567");
    }
    protocol.startSynchronisation();
    protocol.setSyncCounters(0, 0);  // keep the queue at its length while measuring
    protocol.sendStep(channel, true);
}

void frameThroughQueue(benchmark::State& state, bool dialInFlight)
{
    platform::FakeClock clock;
    pbx::PbxProtocol protocol(clock);
    prepare(protocol, dialInFlight);
    Sink events;
    // An internal-line state that no queued query asks for, so the queue keeps its length.
    const std::string bytes = std::string("F201AB") + '\x08' + "21200000";
    for (auto _ : state) {
        const pbx::EventFrame frame = pbx::readEventFrame(bytes.data(), bytes.size());
        const pbx::FrameOutcome out = protocol.receiveFrame(frame, true, true, true, events);
        benchmark::DoNotOptimize(out);
    }
    state.counters["queue"] = static_cast<double>(protocol.queue().size());
}

void BM_FrameReadMatchDispatch(benchmark::State& state)
{
    frameThroughQueue(state, false);
}
void BM_FrameDuringDial(benchmark::State& state)
{
    frameThroughQueue(state, true);
}

void BM_CommandDial(benchmark::State& state)
{
    const pbx::CommandContext c{5, "AB"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pbx::command::dial(c, 'C', "G12345678"));
    }
}

void BM_CommandFeatureSet(benchmark::State& state)
{
    const pbx::CommandContext c{5, "AB"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pbx::command::featureSet(c, 'C', 4, '1', 12));
    }
}

void BM_CommandCityLineQuery(benchmark::State& state)
{
    const pbx::CommandContext c{5, "AB"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pbx::command::cityLineQuery(c, 3));
    }
}

}  // namespace

BENCHMARK(BM_FrameReadMatchDispatch);
BENCHMARK(BM_FrameDuringDial);
BENCHMARK(BM_CommandDial);
BENCHMARK(BM_CommandFeatureSet);
BENCHMARK(BM_CommandCityLineQuery);
BENCHMARK_MAIN();
