#pragma once
// First-in first-out list of received message payloads, each kept whole. Not locked: the
// connection that owns it serialises access.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace globalbook {

class PacketQueue {
public:
    void push(std::string_view bytes) { items_.emplace_back(bytes); }
    // 0 when empty.
    std::size_t frontLength() const { return items_.empty() ? 0 : items_.front().size(); }
    // The oldest payload; empty when the queue is.
    std::string_view frontBytes() const { return items_.empty() ? std::string_view{} : items_.front(); }
    void pop()
    {
        if (!items_.empty()) {
            items_.pop_front();
        }
    }
    // Takes the oldest payload out of the queue.
    std::optional<std::string> take();
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

private:
    std::deque<std::string> items_;
};

}  // namespace globalbook
