#include "globalbook/Packet_queue.h"

#include <utility>

namespace globalbook {

std::optional<std::string> PacketQueue::take()
{
    if (items_.empty()) {
        return std::nullopt;
    }
    std::string front = std::move(items_.front());
    items_.pop_front();
    return front;
}

}  // namespace globalbook
