#pragma once
// The PBXs that answered the discovery, sorted by name (byte order of their Windows-1250
// names), each with its address and when it was last heard. Entries not heard for 10 s are
// dropped by age(). Anyone on the segment can answer, so the list is bounded: a new name
// beyond 64 entries takes the place of the one heard least recently.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace pbx {

class Lista_urzadzen {
public:
    static constexpr std::uint32_t kMaxAgeMs = 10000;
    static constexpr std::size_t kMaxEntries = 64;

    explicit Lista_urzadzen(const platform::Clock& clock = platform::systemClock());

    // Records a reply: refreshes the entry of that name (new address, seen now) or inserts
    // a new one in name order.
    void seen(std::string_view name, std::string_view addressText);
    // Removes every entry last seen more than 10 s ago; true if any was removed.
    bool age();
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& name(int i) const { return entries_[static_cast<std::size_t>(i)].name; }
    const std::string& address(int i) const { return entries_[static_cast<std::size_t>(i)].address; }

private:
    void dropLeastRecentlySeen();

    struct Entry {
        std::string key;  // the name in Windows-1250, the sort key
        std::string name;
        std::string address;
        platform::Tick lastSeen = 0;
    };
    const platform::Clock& clock_;
    std::vector<Entry> entries_;
};

}  // namespace pbx
