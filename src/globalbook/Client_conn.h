#pragma once
// The one TCP connection to the global phone book server. The worker thread connects and
// polls it and sleeps on it between passes; the user-interface thread queues messages, asks
// whether it is connected and closes it (options dialog, exit). One mutex serialises all of
// that, except the connect and the sleep, which hold no lock while they wait.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "globalbook/Client_protocol.h"
#include "globalbook/Packet_queue.h"
#include "globalbook/StopSignal.h"
#include "globalbook/Wakeup.h"
#include "platform/Socket.h"

namespace globalbook {

class ClientConn {
public:
    struct Options {
        // A connect that neither succeeds nor fails by then counts as failed.
        std::chrono::milliseconds connectTimeout{10000};
        std::size_t sendLimit = kDefaultSendLimit;
        // Reads of up to kReadSize bytes per poll(): a long list arrives in few passes, and
        // each pass is still short enough not to keep the user-interface thread waiting.
        int readsPerPoll = 64;
    };
    static constexpr std::size_t kReadSize = 4096;

    ClientConn() : ClientConn(Options{}) {}
    explicit ClientConn(Options options);

    // Connects to the dotted IPv4 `address` (anything else fails without an attempt). Waits
    // on the calling thread until the server answers, the time-out passes or `stop` is
    // requested (the requester then calls wake()). An open link is closed first. When
    // close() runs while the connect waits, the new link is dropped: whoever closed it wants
    // a fresh start.
    // `greeting` (when not empty) is the first message on the new link, ahead of anything
    // queued while the link was down (the server answers in order, and its first answer must
    // be the one to the greeting). It is queued in the same step as the link comes up, so a
    // close() right after the connect cannot leave it behind for the next link, which would
    // then greet the server twice.
    bool connect(std::string_view address, std::uint16_t port, const StopSignal* stop = nullptr,
                 std::string_view greeting = {});
    bool connect(platform::Endpoint to, const StopSignal* stop = nullptr, std::string_view greeting = {});
    // Socket closed, both buffers emptied. Received messages already queued stay queued.
    void close();
    bool isConnected() const;

    // Appends one message to the send buffer and wakes the worker, so that it leaves at once;
    // false (message dropped) when the buffer is full.
    bool queueMessage(std::string_view payload);

    // The server has answered this link's greeting. Ignored when the link is down meanwhile.
    void greetingAnswered();
    enum class QueueResult { Queued, Full, NotGreeted };
    // Queues `payload` only on a link whose greeting has been answered; otherwise (no link, or
    // no answer yet) nothing is queued. Checked and queued in one step, so a link closed and
    // opened again in between cannot take it.
    QueueResult queueIfGreeted(std::string_view payload);

    struct PollResult {
        bool connected = false;
        bool activity = false;  // bytes came in or went out
    };
    // One receive-flush-extract pass: reads what the socket holds, sends what waits and
    // queues every complete message. A closed, reset or failed socket, or a frame whose
    // total is out of range, closes the link; messages completed before that stay queued.
    PollResult pollOnce();
    bool poll() { return pollOnce().connected; }

    // The oldest received message, if any.
    std::optional<std::string> takeMessage();
    bool hasMessages() const;

    // The worker's sleep between passes. Returns when the link (if `watchLink` and connected)
    // has something to read, can take bytes that wait to be sent, or has failed; when a
    // message is queued, the link is closed or wake() is called; or when `limit` has passed.
    // A wake-up raised during the last pass ends the next sleep at once.
    void waitForWork(bool watchLink, std::optional<std::chrono::milliseconds> limit = std::nullopt);
    // Ends the worker's sleep (or its next one), from any thread.
    void wake() { wakeup_.raise(); }

private:
    bool receiveLocked(bool& activity);
    bool flushLocked(bool& activity);
    void closeLocked();
    platform::TcpSocket::ConnectState finishConnect(platform::TcpSocket& sock,
                                                    platform::TcpSocket::ConnectState state,
                                                    const StopSignal& stop);

    Options options_;
    Wakeup wakeup_;
    mutable std::mutex mutex_;
    platform::TcpSocket sock_;
    bool connected_ = false;
    bool greeted_ = false;  // the server answered this link's greeting
    // Counts close() calls, so a connect that finishes after one knows its link is unwanted.
    std::uint64_t generation_ = 0;
    ClientProtocol protocol_;
    PacketQueue queue_;
};

}  // namespace globalbook
