// Conferences set up by the owner's marked dial-outs, and group calls that ring several
// extensions until one answers.
#include "Exchange.h"
#include "Request.h"
#include "Users.h"

namespace pbxsim {

namespace {
std::uint16_t bit(int line)
{
    return static_cast<std::uint16_t>(1u << (line - 1));
}
}  // namespace

// Slots are numbered 1..kConferences and slot 0 is never used, so 0 can mean "none". Returns the
// first slot whose owner is this line.
int Exchange::conferenceOf(int owner) const
{
    for (int n = 1; n <= kConferences; ++n) {
        if (conf_[n].used() && conf_[n].owner == owner) {
            return n;
        }
    }
    return 0;
}

// A line counts once it has joined or while it is still invited. The owner is kept out of both
// masks, so asking about an owner here gives 0.
int Exchange::memberConference(int line) const
{
    if (!validLine(line)) {
        return 0;
    }
    for (int n = 1; n <= kConferences; ++n) {
        if (conf_[n].used() && ((conf_[n].members | conf_[n].invited) & bit(line)) != 0) {
            return n;
        }
    }
    return 0;
}

// A slot is free while its owner is 0. When all slots are taken this returns 0. The new slot
// starts with empty members, invited and cities masks and no private talk.
int Exchange::openConference(int owner)
{
    for (int n = 1; n <= kConferences; ++n) {
        if (!conf_[n].used()) {
            conf_[n] = Conference{owner, 0, 0, 0};
            return n;
        }
    }
    return 0;
}

// An invitation is turned into membership only while the line is connected to that conference's
// owner. The slot is also marked as changed for the report.
bool Exchange::joinConference(int line)
{
    for (int n = 1; n <= kConferences; ++n) {
        Conference& c = conf_[n];
        if (c.used() && (c.invited & bit(line)) != 0 && ext_[line].connectedTo == c.owner) {
            c.invited &= static_cast<std::uint16_t>(~bit(line));
            c.members |= bit(line);
            changes_.conferences.insert(n);
            touch(line);
            return true;
        }
    }
    return false;
}

void Exchange::leaveConference(int line)
{
    const int n = memberConference(line);
    if (n == 0) {
        return;
    }
    Conference& c = conf_[n];
    if (c.privateWith == line) {
        c.privateWith = 0;
    }
    c.members &= static_cast<std::uint16_t>(~bit(line));
    c.invited &= static_cast<std::uint16_t>(~bit(line));
    changes_.conferences.insert(n);
    // A city line whose conference field still names this slot is still dialling out for it. Such
    // a line keeps the conference open even when every mask is empty. The owner is not counted, so
    // the conference can end while the owner is still on the line.
    bool dialling = false;
    for (int k = 1; k <= kCityLines; ++k) {
        dialling = dialling || city_[k].conference == n;
    }
    if (c.members == 0 && c.invited == 0 && c.cities == 0 && !dialling) {
        endConference(n);
    }
}

void Exchange::cityLeavesConference(int k)
{
    // The link is cleared before any ending, so endConference no longer finds this line and does
    // not free it a second time. City line k is bit k-1 of the 8-bit cities mask.
    const int n = city_[k].conference;
    city_[k].conference = 0;
    if (n == 0 || !conf_[n].used()) {
        return;
    }
    Conference& c = conf_[n];
    c.cities &= static_cast<std::uint8_t>(~(1u << (k - 1)));
    if (c.privateWith == kCityBase + k) {
        c.privateWith = 0;
    }
    changes_.conferences.insert(n);
    if (c.members == 0 && c.invited == 0 && c.cities == 0) {
        endConference(n);
    }
}

// Everyone is let go; the report then shows no owner and empty masks.
void Exchange::endConference(int n)
{
    // The old record is copied first because the release loop needs its owner and masks after the
    // slot is reset. Only lines still connected to the owner are let go; a member that has moved
    // to another call keeps it. City lines still linked to the slot are freed.
    const Conference old = conf_[n];
    conf_[n] = Conference{};
    changes_.conferences.insert(n);
    for (int line = 1; line <= kExtensions; ++line) {
        if (((old.members | old.invited) & bit(line)) != 0 && ext_[line].connectedTo == old.owner) {
            ext_[line].connectedTo = 0;
            ext_[line].ringing = false;
            touch(line);
        }
    }
    for (int k = 1; k <= kCityLines; ++k) {
        if (city_[k].conference == n) {
            city_[k].conference = 0;
            freeCity(k);
        }
    }
}

bool Exchange::conferenceAdd(int line, const std::string& number, std::uint8_t permissions)
{
    const int n = conferenceOf(line);
    // Only the owner of a conference may add to it, and only with the conference permission.
    if (n == 0 || (permissions & permission::kConference) == 0) {
        return false;
    }
    std::string digits = number;
    const int value = leadingNumber(digits).value_or(0);
    // A number that does not start with '0' gets a leading '0', unless its leading value is
    // 10..25. For example "5551234" becomes "05551234", while "12" stays "12". A number with no
    // leading value counts as 0 and is prefixed.
    if (digits.empty() || digits[0] != '0') {
        if (value < 10 || value > 25) {
            digits = "0" + digits;
        }
    }
    Target target;
    // The target is checked first with the conference marker 17, and the dial is queued with the
    // same marker only if it is accepted.
    if (validate(line, digits, 17, target) != dial::kAccepted) {
        return false;
    }
    place(line, PendingDial{digits, 17});
    return true;
}

bool Exchange::privateTalk(int owner, int party)
{
    const int n = validLine(owner) ? conferenceOf(owner) : 0;
    if (n == 0) {
        return false;
    }
    Conference& c = conf_[n];
    // Only joined members may be picked; invited lines may not. City party kCityBase+k is tested
    // against bit k-1, so party 18 uses bit 1.
    const bool member = (isInternal(party) && (c.members & bit(party)) != 0) ||
                        (isCity(party) && (c.cities & (1u << (party - kCityBase - 1))) != 0);
    if (!member) {
        return false;
    }
    c.privateWith = party;
    return true;
}

bool Exchange::returnFromPrivateTalk(int owner)
{
    const int n = validLine(owner) ? conferenceOf(owner) : 0;
    if (n == 0 || conf_[n].privateWith == 0) {
        return false;
    }
    conf_[n].privateWith = 0;
    return true;
}

void Exchange::groupRing(int owner, int member)
{
    Group& g = group_[owner];
    if (!g.active) {
        // The first ring of a new group gets a fresh id. The timeout captures that id, so a
        // timeout left over from an earlier group of the same owner is ignored.
        g = Group{0, true, nextId_++};
        const unsigned id = g.id;
        scheduler_.after(timing_.groupTimeoutMs, [this, owner, id] { groupTimeout(owner, id); });
    }
    g.members |= bit(member);
    ring(member, owner);
}

bool Exchange::groupAnswered(int line)
{
    const int owner = ext_[line].connectedTo;
    if (!isInternal(owner) || !group_[owner].active || (group_[owner].members & bit(line)) == 0) {
        return false;
    }
    // The answering line's bit is cleared before cancelGroup runs. Otherwise its ringing and
    // connection would be undone along with the other ringing lines.
    group_[owner].members &= static_cast<std::uint16_t>(~bit(line));
    cancelGroup(owner);
    ext_[owner].connectedTo = line;
    touch(owner);
    touch(line);
    return true;
}

void Exchange::cancelGroup(int owner)
{
    if (!validLine(owner) || !group_[owner].active) {
        return;
    }
    // The mask is copied before the group is reset. Only lines that are still ringing for this
    // owner are released.
    const std::uint16_t members = group_[owner].members;
    group_[owner] = Group{};
    for (int line = 1; line <= kExtensions; ++line) {
        Extension& m = ext_[line];
        if ((members & bit(line)) != 0 && m.ringing && m.connectedTo == owner) {
            m.ringing = false;
            m.connectedTo = 0;
            touch(line);
        }
    }
}

void Exchange::groupTimeout(int owner, unsigned id)
{
    if (group_[owner].active && group_[owner].id == id) {
        cancelGroup(owner);
        // The owner gets a DialResult notice whose text is its groupSeq_ character followed by
        // '8'.
        notify(Notice::Kind::DialResult, owner, std::string(1, groupSeq_[owner]) + "8");
    }
}

}  // namespace pbxsim
