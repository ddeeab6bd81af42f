#include "pbx/Lista_urzadzen.h"

#include <algorithm>

#include "common/Cp1250.h"

namespace pbx {

Lista_urzadzen::Lista_urzadzen(const platform::Clock& clock) : clock_(clock) {}

namespace {

// Byte order of the unsigned Windows-1250 bytes, as std::string compares them.
template <typename Entries>
auto findSlot(Entries& entries, const std::string& key)
{
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const auto& e, const std::string& k) { return e.key < k; });
}

}  // namespace

void Lista_urzadzen::seen(std::string_view name, std::string_view addressText)
{
    std::string key = common::cp1250::fromUtf8(name);
    const auto at = findSlot(entries_, key);
    if (at != entries_.end() && at->key == key) {
        at->address.assign(addressText);
        at->lastSeen = clock_.now();
        return;
    }
    if (entries_.size() >= kMaxEntries) {
        dropLeastRecentlySeen();
    }
    const auto slot = findSlot(entries_, key);
    entries_.insert(slot, Entry{std::move(key), std::string(name), std::string(addressText), clock_.now()});
}

void Lista_urzadzen::dropLeastRecentlySeen()
{
    const platform::Tick now = clock_.now();
    const auto oldest =
        std::max_element(entries_.begin(), entries_.end(), [now](const Entry& a, const Entry& b) {
            return platform::ticksSince(now, a.lastSeen) < platform::ticksSince(now, b.lastSeen);
        });
    entries_.erase(oldest);
}

bool Lista_urzadzen::age()
{
    const platform::Tick now = clock_.now();
    const auto stale = std::remove_if(entries_.begin(), entries_.end(), [now](const Entry& e) {
        return platform::ticksSince(now, e.lastSeen) > kMaxAgeMs;
    });
    const bool changed = stale != entries_.end();
    entries_.erase(stale, entries_.end());
    return changed;
}

}  // namespace pbx
