#pragma once
// An index from a number's text (as written, or its normal form) to the contact slots that
// hold it: one flat table of (hash, position, slot) with chained buckets. Building it costs
// one hash per slot and no allocation per slot, so even 100,000 contacts are indexed in a few
// milliseconds after a change; the caller checks each candidate's text, as hashes may collide.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace data::book_detail {

class NumberIndex {
public:
    static std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    void clear();
    void reserve(std::size_t items);
    void add(std::uint64_t hash, std::uint32_t pos, std::uint32_t slot);
    // Calls f(pos, slot) for every item with this hash.
    template <typename F>
    void forEach(std::uint64_t hash, F&& f) const
    {
        if (heads_.empty()) {
            return;
        }
        for (std::uint32_t i = heads_[bucket(hash)]; i != kNone; i = items_[i].next) {
            if (items_[i].hash == hash) {
                f(items_[i].pos, items_[i].slot);
            }
        }
    }
    // The entry at `pos` went: its items go, those after it move up by one.
    void erasePos(std::uint32_t pos);
    // The entry at `pos` changed its numbers: its items go (the caller adds the new ones).
    void dropPos(std::uint32_t pos);
    // The list was reordered: entry p now stands at newPos[p].
    void remap(const std::vector<std::uint32_t>& newPos);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Item {
        std::uint64_t hash;
        std::uint32_t pos;
        std::uint32_t slot;
        std::uint32_t next;
    };
    std::size_t bucket(std::uint64_t hash) const
    {
        return static_cast<std::size_t>(hash & (heads_.size() - 1));
    }
    void rechain(std::size_t buckets);

    std::vector<Item> items_;
    std::vector<std::uint32_t> heads_;  // a power of two in size
};

}  // namespace data::book_detail
