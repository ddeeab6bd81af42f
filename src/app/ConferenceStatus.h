#pragma once
// How far a conference has got, as the display rules need to know it. The conference
// handling fills it; until it runs everything stays at rest.
#include <cstdint>

namespace app {

struct ConferenceStatus {
    bool active = false;
    std::int32_t pendingDials = 0;   // members being called
    std::int32_t acceptedDials = 0;  // members whose call the PBX accepted, not yet connected
    void reset() { *this = ConferenceStatus{}; }
};

}  // namespace app
