// Feeds arbitrary datagrams through everything that reads an event frame: the frame reader,
// the login reply parser, and the protocol's pre-screen, matching and handlers with a full
// queue, logged in and out, with a query or an action in flight.
#include <cstddef>
#include <cstdint>

#include "pbx/EventFrame.h"
#include "pbx/LoginValues.h"
#include "pbx/PbxEvents.h"
#include "pbx/PbxProtocol.h"
#include "platform/Clock.h"

namespace {

class Sink : public pbx::PbxEvents {};

class NullChannel : public pbx::CommandChannel {
public:
    int enqueue(const char*, std::size_t length) override { return static_cast<int>(length); }
    bool nothingToSend() const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const pbx::EventFrame frame = pbx::readEventFrame(data, size);
    (void)pbx::parseLoginReply(frame);
    (void)frame.payloadCut();

    platform::FakeClock clock;
    pbx::PbxProtocol protocol(clock);
    Sink events;
    NullChannel channel;
    protocol.login("u", "p");
    protocol.sendStep(channel, true);
    protocol.receiveFrame(frame, true, true, false, events);
    // Logged in or not, with a dial in flight and the synchronisation queued behind it.
    protocol.dial("G12");
    protocol.startSynchronisation();
    protocol.featureQuery(9);
    protocol.sendStep(channel, true);
    for (const bool fromPbx : {true, false}) {
        protocol.receiveFrame(frame, fromPbx, true, true, events);
        protocol.receiveFrame(frame, fromPbx, false, true, events);
    }
    // An action in flight with actions, a pause and queries queued behind it.
    protocol.reset();
    protocol.holdKey('0');
    protocol.holdKey('2');
    protocol.passwordChange('2', "stare", "nowe");
    protocol.pause(100);
    protocol.conferenceControl('0', "12");
    protocol.cityLineQuery(1);
    protocol.featureSet(9, '1');
    protocol.sendStep(channel, true);
    protocol.receiveFrame(frame, true, true, true, events);
    protocol.receiveFrame(frame, true, true, true, events);
    protocol.sendStep(channel, true);
    return 0;
}
