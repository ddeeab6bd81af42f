#include "telephony/Konferencja.h"

#include <bit>
#include <vector>

namespace telephony {

namespace {

bool inMask(std::uint32_t mask, int index)
{
    return index >= 0 && index < 32 && ((mask >> index) & 1u) != 0;
}

bool tickBefore(platform::Tick a, platform::Tick b)
{
    return static_cast<std::int32_t>(b - a) > 0;
}

std::string joinLines(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) {
            out += "\r\n";
        }
        out += item;
    }
    return out;
}

// The directory number of an extension as the lists show it; 10 + its index while the
// numbering table has not told it yet.
std::string extensionText(const Linie& lines, int line)
{
    const std::int32_t n = lines.extensionNumber(line);
    return std::to_string(n != 0 ? n : 9 + line);
}

}  // namespace

Konferencja::PartyState Konferencja::stateOf(std::uint8_t flags)
{
    if ((flags & kConnected) != 0) {
        return PartyState::Connected;
    }
    if ((flags & kUnavailable) != 0) {
        return PartyState::Unavailable;
    }
    return (flags & kConnecting) != 0 ? PartyState::Connecting : PartyState::None;
}

bool Konferencja::shown(const std::optional<platform::Tick>& until, platform::Tick now)
{
    return until.has_value() && tickBefore(now, *until);
}

std::uint8_t Konferencja::internalFlags(int line) const
{
    return line >= 1 && line <= Linie::kInternalLines ? internalFlags_[static_cast<std::size_t>(line - 1)]
                                                      : 0;
}

std::uint8_t Konferencja::cityFlags(int city) const
{
    return city >= 1 && city <= Linie::kCityLines ? cityFlags_[static_cast<std::size_t>(city - 1)] : 0;
}

std::uint8_t* Konferencja::flagsOf(int party)
{
    if (party >= 1 && party <= Linie::kInternalLines) {
        return &internalFlags_[static_cast<std::size_t>(party - 1)];
    }
    if (party >= Linie::kFirstCityRef && party < Linie::kFirstCityRef + Linie::kCityLines) {
        return &cityFlags_[static_cast<std::size_t>(conferenceCityLine_)];
    }
    return nullptr;
}

bool Konferencja::active() const
{
    return (internalFlags(ownLine_) & kConnected) != 0;
}

void Konferencja::Reset()
{
    cityFlags_.fill(0);
    internalFlags_.fill(0);
    pendingDials_ = 0;
    acceptedDials_ = 0;
    conferenceNumber_ = 0;
    disconnectedUntil_.reset();
}

void Konferencja::MarkConnecting(int party)
{
    if (std::uint8_t* flags = flagsOf(party)) {
        *flags = static_cast<std::uint8_t>((*flags | kConnecting) & ~kUnavailable);
    }
    // The dial-out awaits its result even for a number no line is known for.
    ++pendingDials_;
}

void Konferencja::MarkUnavailable(int party)
{
    if (std::uint8_t* flags = flagsOf(party)) {
        *flags |= kUnavailable;
    }
}

void Konferencja::dialFailed()
{
    if (pendingDials_ > 0) {
        --pendingDials_;
    }
}

void Konferencja::dialAccepted()
{
    if (pendingDials_ > 0) {
        --pendingDials_;
        ++acceptedDials_;
    }
}

void Konferencja::dropAccepted()
{
    if (acceptedDials_ > 0) {
        --acceptedDials_;
    }
}

Konferencja::ReportOutcome Konferencja::onReport(const Report& r, platform::Tick now)
{
    ReportOutcome out;
    const bool ownInMask = inMask(r.extensions, ownLine_ - 1);
    const bool ownIsOwner = ownLine_ != 0 && r.ownerLine == ownLine_;
    if (!ownInMask && !ownIsOwner && (r.conference == 0 || r.conference != conferenceNumber_)) {
        return out;
    }
    out.followed = true;
    if (r.cities != 0) {
        conferenceCityLine_ = std::countr_zero(static_cast<unsigned>(r.cities));
    }
    conferenceNumber_ = r.conference;
    std::uint32_t extensions = r.extensions;
    // An ended conference reports no owner: there is no bit to add then.
    const bool ownerKnown = r.ownerLine >= 1 && r.ownerLine <= Linie::kInternalLines;
    if (ownerKnown) {
        extensions |= 1u << (r.ownerLine - 1);
    }
    if ((cityFlags_[static_cast<std::size_t>(conferenceCityLine_)] & kConnected) != 0 && r.cities == 0) {
        disconnectedUntil_ = now + kNoticeMs;
    }
    const auto follow = [this](std::uint8_t& flags, bool present) {
        if (present) {
            flags |= kConnected;
        } else if ((flags & kConnected) != 0) {
            flags = static_cast<std::uint8_t>(flags & ~(kConnected | kConnecting));
            dropAccepted();
        }
    };
    for (int c = 0; c < Linie::kCityLines; ++c) {
        follow(cityFlags_[static_cast<std::size_t>(c)], inMask(r.cities, c));
    }
    for (int i = 0; i < Linie::kInternalLines; ++i) {
        follow(internalFlags_[static_cast<std::size_t>(i)], inMask(extensions, i));
    }
    if (ownerKnown) {
        owner_ = r.ownerLine - 1;
    }
    if (!active()) {
        Reset();
        out.ended = true;
    }
    return out;
}

std::optional<platform::Tick> Konferencja::nextNoticeEnd() const
{
    std::optional<platform::Tick> next;
    for (const std::optional<platform::Tick>& until : {disconnectedUntil_, unavailableUntil_}) {
        if (until && (!next || tickBefore(*until, *next))) {
            next = until;
        }
    }
    return next;
}

bool Konferencja::endNotices(platform::Tick now)
{
    bool ended = false;
    for (std::optional<platform::Tick>* until : {&disconnectedUntil_, &unavailableUntil_}) {
        if (until->has_value() && !tickBefore(now, **until)) {
            until->reset();
            ended = true;
        }
    }
    return ended;
}

void Konferencja::RebuildFromFlags(const Linie& lines, const CallerDirectory& directory)
{
    members_.Clear();
    if ((cityFlags_[static_cast<std::size_t>(conferenceCityLine_)] & kConnected) != 0) {
        if (const LiniaMiejska* city = lines.city(conferenceCityLine_ + 1)) {
            members_.AddExternal(ConferenceMember::lookUp(directory, city->number()));
        }
    }
    for (int line = 1; line <= Linie::kInternalLines; ++line) {
        if ((internalFlags(line) & kConnected) != 0) {
            members_.AddInternal(ConferenceMember::lookUp(directory, extensionText(lines, line)));
        }
    }
}

bool Konferencja::IsMember(const std::string& number, const Linie& lines) const
{
    for (int line = 1; line <= Linie::kInternalLines; ++line) {
        if ((internalFlags(line) & kConnected) != 0 && extensionText(lines, line) == number) {
            return true;
        }
    }
    const LiniaMiejska* city = lines.city(conferenceCityLine_ + 1);
    return (cityFlags(conferenceCityLine_ + 1) & kConnected) != 0 && city != nullptr && !number.empty() &&
           city->number() == number;
}

// The city party by its contact's name, else its number; "miejska" when the exchange gave no
// number. Without a directory (the display) the number itself, bold.
std::string Konferencja::cityPartyName(const Linie& lines, const CallerDirectory* directory) const
{
    const LiniaMiejska* city = lines.city(conferenceCityLine_ + 1);
    const std::string number = city != nullptr ? city->number() : std::string();
    if (number.empty()) {
        return "miejska";
    }
    return directory != nullptr ? partyText(*directory, number, true, false) : number;
}

std::string Konferencja::ConferenceHintText(const Linie& lines, const CallerDirectory& directory,
                                            platform::Tick now) const
{
    const auto name = [&](int line) { return partyText(directory, extensionText(lines, line), false, true); };
    std::string out = "\f1bKonferencja\f0b\r\n\f1iWłaściciel:\f0i\r\n\f1b" + name(owner_ + 1) + "\f0b";
    std::vector<std::string> connected;
    std::vector<std::string> connecting;
    std::vector<std::string> unavailable;
    const PartyState city = cityState(conferenceCityLine_ + 1);
    if (city == PartyState::Connected) {
        connected.push_back(cityPartyName(lines, &directory));
    } else if (city == PartyState::Connecting) {
        connecting.push_back(cityPartyName(lines, &directory));
    } else if (city == PartyState::Unavailable) {
        unavailable.push_back(cityPartyName(lines, &directory));
    }
    for (int line = 1; line <= Linie::kInternalLines; ++line) {
        const PartyState s = internalState(line);
        if (s == PartyState::Unavailable) {
            unavailable.push_back(name(line));
        }
        if (s != PartyState::Connected || line == owner_ + 1) {
            continue;
        }
        const LiniaWewnetrzna* l = lines.internal(line);
        const bool talking = l != nullptr && l->state() == LiniaWewnetrzna::kOffHook;
        (talking ? connected : connecting).push_back(name(line));
    }
    if (!connected.empty()) {
        out += "\r\n\r\n\f1iPołączeni:\foi\r\n" + joinLines(connected);
    }
    if (!connecting.empty()) {
        out += "\r\n\r\n\f1iŁączenie:\f0i\r\n" + joinLines(connecting);
    }
    if (!unavailable.empty()) {
        out += "\r\n\r\n\f1iNiedostępni:\f0i\r\n" + joinLines(unavailable);
    }
    if (cityDisconnectedShown(now)) {
        out += "\r\n\r\nLinia miejska odłączona";
    }
    if (unavailableShown(now)) {
        out += "\r\n\r\nAbonent niedostępny";
    }
    return out;
}

std::string Konferencja::summaryText(const Linie& lines, platform::Tick now) const
{
    const auto bold = [](const std::string& item) { return "\f1b" + item + "\f0b, "; };
    std::string connected;
    std::string connecting;
    std::string unavailable;
    const PartyState city = cityState(conferenceCityLine_ + 1);
    if (city == PartyState::Connected) {
        connected += bold(cityPartyName(lines, nullptr));
    } else if (city == PartyState::Connecting) {
        connecting += bold(cityPartyName(lines, nullptr));
    } else if (city == PartyState::Unavailable) {
        unavailable += cityPartyName(lines, nullptr) + ", ";
    }
    for (int line = 1; line <= Linie::kInternalLines; ++line) {
        const PartyState s = internalState(line);
        if (s == PartyState::Unavailable) {
            unavailable += extensionText(lines, line) + ", ";
        }
        if (s != PartyState::Connected || line == ownLine_) {
            continue;
        }
        const LiniaWewnetrzna* l = lines.internal(line);
        const bool talking = l != nullptr && l->state() == LiniaWewnetrzna::kOffHook;
        (talking ? connected : connecting) += bold(extensionText(lines, line));
    }
    std::string out = "\f1bKonferencja\f0b\r\nWłaściciel: " + bold(extensionText(lines, owner_ + 1));
    if (!connected.empty()) {
        out += "\r\nPołączeni: " + connected;
    }
    if (!connecting.empty()) {
        out += "\r\nŁączenie: " + connecting;
    }
    if (!unavailable.empty()) {
        out += "\r\nNiedostępni: \f1b" + unavailable + "\f0b";
    }
    if (cityDisconnectedShown(now)) {
        out += "\r\n\f1bLinia miejska odłączona\f0b";
    }
    if (unavailableShown(now)) {
        out += "\r\n\f1bAbonent niedostępny\f0b";
    }
    return out;
}

}  // namespace telephony
