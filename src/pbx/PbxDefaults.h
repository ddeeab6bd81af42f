#pragma once
// The real endpoints and versions of the PBX link. Every class takes its endpoint as a
// constructor or open() parameter defaulting to these, so tests can run on loopback.
#include <cstdint>
#include <string_view>

namespace pbx {

inline constexpr std::uint16_t kDiscoveryPort = 30303;  // broadcast request 'D' and its replies
inline constexpr std::uint16_t kEventPort = 2007;       // event frames from the PBX
inline constexpr std::uint16_t kCommandPort = 80;       // one command per TCP connection

// This client's own version, reported to the update server and compared with the PBX's.
inline constexpr int kClientMajor = 1;
inline constexpr int kClientMinor = 4;

// The vendor's update server. The real host is not known yet; a name under the reserved
// .invalid domain can never reach anybody.
inline constexpr std::string_view kUpdateHost = "aktualizacje.rovizov.invalid";
inline constexpr std::uint16_t kUpdatePort = 80;
// The vendor's support page named by the version warning.
inline constexpr std::string_view kSupportPage = "http://www.rovizov.invalid/telekomunikacja/vklsx1020/";

}  // namespace pbx
