#include "pbx/Lista_urzadzen.h"

#include <algorithm>

#include "common/Cp1250.h"

namespace pbx {

Lista_urzadzen::Lista_urzadzen(const platform::Clock& clock) : clock_(clock) {}

void Lista_urzadzen::seen(std::string_view name, std::string_view addressText)
{
    std::string key = common::cp1250::fromUtf8(name);
    // Byte order of the unsigned Windows-1250 bytes, as std::string compares them.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, const std::string& k) { return e.key < k; });
    if (at != entries_.end() && at->key == key) {
        at->address.assign(addressText);
        at->lastSeen = clock_.now();
        return;
    }
    entries_.insert(at, Entry{std::move(key), std::string(name), std::string(addressText), clock_.now()});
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
