#pragma once
// What the exchange knows about each desk phone, city line, conference and group call.
// Parties are named as everywhere on the link: 0 nobody, 1..16 internal lines, 17..20 city
// lines M1..M4.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace pbxsim {

inline constexpr int kExtensions = 16;
inline constexpr int kCityLines = 4;
inline constexpr int kConferences = 3;
inline constexpr int kCityBase = 16;  // party 17 is city line 1

inline bool isInternal(int party)
{
    return party >= 1 && party <= kExtensions;
}
inline bool isCity(int party)
{
    return party > kCityBase && party <= kCityBase + kCityLines;
}

// Line states as the exchange reports them.
enum class PhoneState { Absent = 0, OnHook = 1, OffHook = 2, Faulty = 3, Ringing = 4 };
enum class CityState { Free = 1, Busy = 2, Outgoing = 3, OutOfService = 4 };

struct Waiting {
    int party = 0;
    bool online = false;  // a caller knocking; a held call waits offline
    bool empty() const { return party == 0; }
};

// A call to place once the handset is lifted: the exchange rings a phone on hook first
// when its client asks for a call.
struct PendingDial {
    std::string digits;  // plain digits, access digit included for external numbers
    int marker = 0;      // 0, 17 (conference) or 33 (group)
};

struct Extension {
    bool present = true;
    bool faulty = false;
    bool offHook = false;
    bool ringing = false;
    int connectedTo = 0;
    bool dnd = false;
    bool hideNumber = false;
    int permanentTarget = 0;  // directory numbers, 0 = off
    int temporaryTarget = 0;
    std::array<Waiting, 2> waiting{};
    std::deque<int> queue;  // lines waiting to be called back, first come first
    std::vector<PendingDial> pending;
    platform::Tick ringSince = 0;

    PhoneState state() const
    {
        if (!present) {
            return PhoneState::Absent;
        }
        if (faulty) {
            return PhoneState::Faulty;
        }
        if (ringing) {
            return PhoneState::Ringing;
        }
        return offHook ? PhoneState::OffHook : PhoneState::OnHook;
    }
    bool usable() const { return present && !faulty; }
    bool idle() const { return !offHook && !ringing && connectedTo == 0 && pending.empty(); }
    int freeWaitingSlot() const
    {
        for (int i = 0; i < 2; ++i) {
            if (waiting[i].empty()) {
                return i;
            }
        }
        return -1;
    }
};

struct CityLine {
    CityState state = CityState::Free;
    int extension = 0;  // internal line using it
    std::string number;
    bool incoming = false;
    int conference = 0;   // conference a dial-out belongs to
    int transit = 0;      // the city line (1..4) this one is put through to, without an extension
    unsigned callId = 0;  // tells a scheduled answer whether its call still exists
};

struct Conference {
    int owner = 0;              // internal line, 0 = free
    std::uint16_t members = 0;  // bit i = internal line i + 1, the owner excluded
    std::uint16_t invited = 0;
    std::uint8_t cities = 0;  // bit i = city line i + 1
    int privateWith = 0;      // the member the owner talks to alone, 0 = everyone together
    bool used() const { return owner != 0; }
};

struct Group {
    std::uint16_t members = 0;  // lines being rung
    bool active = false;
    unsigned id = 0;
};

}  // namespace pbxsim
