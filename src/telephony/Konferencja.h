#pragma once
// The conference as this client follows it: the members chosen in the windows, the state of
// every party as the exchange reports it, the dial-outs still under way, and the two short
// notices ("Linia miejska odłączona", "Abonent niedostępny"). One instance for the program;
// the windows that edit member lists use instances of their own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "telephony/CallerDirectory.h"
#include "telephony/ConferenceMembers.h"
#include "telephony/Linie.h"

namespace telephony {

class Konferencja {
public:
    // Bits of a party's flags.
    static constexpr std::uint8_t kConnecting = 1;   // dialled for the conference
    static constexpr std::uint8_t kUnavailable = 2;  // the dial failed
    static constexpr std::uint8_t kConnected = 4;    // reported in the conference
    enum class PartyState { None, Connecting, Unavailable, Connected };
    static constexpr std::uint32_t kNoticeMs = 5000;

    // A conference report (event 4) as the exchange sends it.
    struct Report {
        int conference = 0;            // 1..3
        int ownerLine = 0;             // internal line 1..16 of the owner; 0 = none
        std::uint16_t extensions = 0;  // bit i = internal line i + 1
        std::uint8_t cities = 0;       // bit i = city line i + 1
    };
    // What a report did to the followed conference.
    struct ReportOutcome {
        bool followed = false;  // the report concerned the user's conference
        bool ended = false;     // the followed conference no longer holds the own line
    };

    void setOwnLine(int ownLine) { ownLine_ = ownLine; }

    // --- member list for the windows
    ConferenceMembers& members() { return members_; }
    const ConferenceMembers& members() const { return members_; }
    // Refills the member list from the connected parties: the conference's city line first
    // (its current number), then every connected extension in line order; names from the
    // phone book.
    void RebuildFromFlags(const Linie& lines, const CallerDirectory& directory);
    // True for the directory number of a connected extension or the number of the connected
    // city line.
    bool IsMember(const std::string& number, const Linie& lines) const;

    // --- state
    // The own line takes part in the conference.
    bool active() const;
    // Active, and the user owns it.
    bool owned() const { return active() && ownLine_ == owner_ + 1; }
    // Active and owned by somebody else: the user does not control it.
    bool foreign() const { return active() && !owned(); }
    // Dial-outs are still awaiting their results.
    bool settingUp() const { return pendingDials_ > 0; }
    bool anyState() const { return active() || pendingDials_ > 0 || acceptedDials_ != 0; }
    int pendingDials() const { return pendingDials_; }
    int acceptedDials() const { return acceptedDials_; }
    int conferenceNumber() const { return conferenceNumber_; }
    int conferenceCityLine() const { return conferenceCityLine_; }  // 0..3
    int owner() const { return owner_; }                            // 0-based internal line
    std::uint8_t internalFlags(int line) const;                     // line 1..16
    std::uint8_t cityFlags(int city) const;                         // city 1..4
    PartyState internalState(int line) const { return stateOf(internalFlags(line)); }
    PartyState cityState(int city) const { return stateOf(cityFlags(city)); }

    // --- changes
    // Forgets the parties, the dial-outs, the followed conference and the city-line notice.
    void Reset();
    // A dial-out for the conference: `party` is an internal line 1..16, or any city reference
    // 17..20 for the conference's city line.
    void MarkConnecting(int party);
    // The dial for `party` (as for MarkConnecting) failed.
    void MarkUnavailable(int party);
    // One dial-out got its answer: a failure (no longer pending) or an acceptance (moved to
    // the accepted ones).
    void dialFailed();
    void dialAccepted();
    // Drops one accepted dial-out; the count never goes below 0, so a count that no
    // conference will ever balance cannot keep the phone "setting up" for ever.
    void dropAccepted();
    ReportOutcome onReport(const Report& report, platform::Tick now);

    // --- notices
    void showUnavailable(platform::Tick now) { unavailableUntil_ = now + kNoticeMs; }
    bool cityDisconnectedShown(platform::Tick now) const { return shown(disconnectedUntil_, now); }
    bool unavailableShown(platform::Tick now) const { return shown(unavailableUntil_, now); }
    // When the next notice ends; nothing when none is shown.
    std::optional<platform::Tick> nextNoticeEnd() const;
    // Forgets the notices that have ended; true when one did.
    bool endNotices(platform::Tick now);

    // --- texts
    // The hint of the conference icon: owner, connected, being connected, unavailable, and
    // the notices.
    std::string ConferenceHintText(const Linie& lines, const CallerDirectory& directory,
                                   platform::Tick now) const;
    // The display's summary (mode 18), styled text.
    std::string summaryText(const Linie& lines, platform::Tick now) const;

private:
    static PartyState stateOf(std::uint8_t flags);
    static bool shown(const std::optional<platform::Tick>& until, platform::Tick now);
    std::uint8_t* flagsOf(int party);
    std::string cityPartyName(const Linie& lines, const CallerDirectory* directory) const;

    int ownLine_ = 0;
    ConferenceMembers members_;
    std::array<std::uint8_t, Linie::kCityLines> cityFlags_{};
    std::array<std::uint8_t, Linie::kInternalLines> internalFlags_{};
    int conferenceNumber_ = 0;
    int conferenceCityLine_ = 0;
    int owner_ = 0;
    int pendingDials_ = 0;
    int acceptedDials_ = 0;
    std::optional<platform::Tick> disconnectedUntil_;
    std::optional<platform::Tick> unavailableUntil_;
};

}  // namespace telephony
