#include "data/Numer_index.h"

#include <algorithm>

namespace data::book_detail {

void NumberIndex::clear()
{
    items_.clear();
    heads_.clear();
}

void NumberIndex::reserve(std::size_t items)
{
    items_.reserve(items);
}

void NumberIndex::rechain(std::size_t buckets)
{
    std::size_t size = 16;
    while (size < buckets) {
        size *= 2;
    }
    heads_.assign(size, kNone);
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        std::uint32_t& head = heads_[bucket(items_[i].hash)];
        items_[i].next = head;
        head = i;
    }
}

void NumberIndex::add(std::uint64_t hash, std::uint32_t pos, std::uint32_t slot)
{
    items_.push_back(Item{hash, pos, slot, kNone});
    if (items_.size() > heads_.size()) {
        rechain(items_.size() * 2);  // every item placed again, the new one with them
        return;
    }
    std::uint32_t& head = heads_[bucket(hash)];
    items_.back().next = head;
    head = static_cast<std::uint32_t>(items_.size() - 1);
}

void NumberIndex::erasePos(std::uint32_t pos)
{
    std::erase_if(items_, [pos](const Item& it) { return it.pos == pos; });
    for (Item& it : items_) {
        it.pos -= it.pos > pos ? 1 : 0;
    }
    rechain(heads_.size());
}

void NumberIndex::dropPos(std::uint32_t pos)
{
    const std::size_t before = items_.size();
    std::erase_if(items_, [pos](const Item& it) { return it.pos == pos; });
    if (items_.size() != before) {
        rechain(heads_.size());
    }
}

void NumberIndex::remap(const std::vector<std::uint32_t>& newPos)
{
    for (Item& it : items_) {
        it.pos = newPos[it.pos];
    }
    // Chains stay as they are: they follow hashes, not positions.
}

}  // namespace data::book_detail
