#include "globalbook/Client_protocol.h"

#include "common/TaggedFile.h"

namespace globalbook {

bool ClientProtocol::queueMessage(std::string_view payload)
{
    const std::size_t frameSize = payload.size() + kFrameHeaderSize;
    const std::size_t waiting = send_.size() - sendStart_;
    if (payload.empty() || waiting + frameSize > sendLimit_) {
        return false;
    }
    common::putLe32(send_, static_cast<std::uint32_t>(frameSize));
    send_ += payload;
    return true;
}

void ClientProtocol::queueFront(std::string_view payload)
{
    if (payload.empty()) {
        return;
    }
    std::string frame;
    frame.reserve(payload.size() + kFrameHeaderSize);
    common::putLe32(frame, static_cast<std::uint32_t>(payload.size() + kFrameHeaderSize));
    frame += payload;
    send_.insert(sendStart_, frame);
}

void ClientProtocol::consumeSent(std::size_t n)
{
    sendStart_ += n < send_.size() - sendStart_ ? n : send_.size() - sendStart_;
    if (sendStart_ == send_.size()) {
        send_.clear();
        sendStart_ = 0;
    } else if (sendStart_ > send_.size() / 2) {
        // Compact now and then rather than moving the whole backlog on every partial send.
        send_.erase(0, sendStart_);
        sendStart_ = 0;
    }
}

ClientProtocol::Extracted ClientProtocol::extractFrames(PacketQueue& queue)
{
    Extracted result;
    std::size_t pos = 0;
    while (recv_.size() - pos >= kFrameHeaderSize) {
        const std::uint32_t total = common::getLe32(recv_.data() + pos);
        if (total < kMinFrameSize || total > kMaxFrameSize) {
            result.malformed = true;
            break;
        }
        if (recv_.size() - pos < total) {
            break;
        }
        queue.push(std::string_view(recv_).substr(pos + kFrameHeaderSize, total - kFrameHeaderSize));
        pos += total;
        ++result.frames;
    }
    recv_.erase(0, pos);
    return result;
}

void ClientProtocol::clear()
{
    recv_.clear();
    send_.clear();
    sendStart_ = 0;
}

}  // namespace globalbook
