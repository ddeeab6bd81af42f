#pragma once
// The demo office: a demo user who logs in with a known password, colleagues who call each
// other and answer after a few seconds, and city callers with Polish numbers who ring the
// demo user now and then. step() runs after every pass of the exchange.
#include <array>
#include <cstdint>
#include <random>

#include "PbxSim.h"

namespace pbxsim {

struct DemoSettings {
    int demoExtension = 10;
    std::uint32_t answerMs = 3000;       // colleagues lift the handset
    std::uint32_t talkMs = 15000;        // every call ends after this long (colleagues, city lines)
    std::uint32_t promptLiftMs = 1500;   // the demo user's own phone, when the client dials
    std::uint32_t eventEveryMs = 25000;  // something happens in the office
    std::uint32_t giveUpMs = 20000;      // an unanswered city caller gives up
};

inline constexpr const char* kDemoUser = "demo";
inline constexpr const char* kDemoPassword = "demo";

class Demo {
public:
    explicit Demo(DemoSettings settings = {}) : settings_(settings) {}

    // The demo user and the colleagues.
    void install(PbxSim& sim) const;
    void step(PbxSim& sim);

private:
    void colleagues(PbxSim& sim, platform::Tick now);
    void demoPhone(PbxSim& sim, platform::Tick now);
    void cityCallers(PbxSim& sim, platform::Tick now);
    void somethingHappens(PbxSim& sim);

    DemoSettings settings_;
    std::minstd_rand random_{20070};
    std::array<platform::Tick, kExtensions + 1> since_{};  // per line: when its state began
    std::array<int, kExtensions + 1> seen_{};              // the state it was seen in
    std::array<platform::Tick, kCityLines + 1> citySince_{};
    std::array<int, kCityLines + 1> citySeen_{};
    platform::Tick lastEvent_ = 0;
    bool started_ = false;
};

}  // namespace pbxsim
