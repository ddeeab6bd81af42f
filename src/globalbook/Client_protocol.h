#pragma once
// The framing of the global phone book link and its two byte buffers. A frame is a u32
// little-endian `total` (counting its own four bytes) followed by one message payload. No
// socket here: the connection feeds received bytes in and sends what waits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "globalbook/Messages.h"
#include "globalbook/Packet_queue.h"

namespace globalbook {

inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr std::size_t kMinFrameSize = kFrameHeaderSize + 1;
inline constexpr std::size_t kMaxFrameSize = kFrameHeaderSize + kMaxMessageSize;
// Messages queued while the link is down wait here; past this the newest are dropped
// rather than letting a dead link eat memory.
inline constexpr std::size_t kDefaultSendLimit = 4u * 1024u * 1024u;

class ClientProtocol {
public:
    explicit ClientProtocol(std::size_t sendLimit = kDefaultSendLimit) : sendLimit_(sendLimit) {}

    // Appends the frame of one payload to the send buffer. False when the buffer is full:
    // the message is dropped.
    bool queueMessage(std::string_view payload);
    // Puts the frame of one payload ahead of everything waiting, past the limit if need be: the
    // greeting of a new link (nothing sent on it yet), which must lead whatever was queued
    // while the link was down. It comes once per link, so the limit loses nothing by it.
    void queueFront(std::string_view payload);
    std::string_view pendingSend() const { return std::string_view(send_).substr(sendStart_); }
    bool hasPendingSend() const { return sendStart_ < send_.size(); }
    // The socket took `n` bytes from the front of pendingSend().
    void consumeSent(std::size_t n);

    void received(std::string_view bytes) { recv_ += bytes; }

    struct Extracted {
        std::size_t frames = 0;
        bool malformed = false;  // a frame's total is out of range: the stream cannot be trusted
    };
    // Moves the payload of every complete frame at the front of the receive buffer into
    // `queue`, in order. Stops at the first incomplete or malformed frame.
    Extracted extractFrames(PacketQueue& queue);

    // Both buffers emptied (the link closed).
    void clear();
    std::size_t receivedBytes() const { return recv_.size(); }

private:
    std::string recv_;
    std::string send_;
    std::size_t sendStart_ = 0;  // bytes of send_ already taken by the socket
    std::size_t sendLimit_;
};

}  // namespace globalbook
