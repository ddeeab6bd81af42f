#include "telephony/Konferencja.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "telephony/FakeLineHost.h"

namespace telephony {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using PartyState = Konferencja::PartyState;

constexpr int kOwn = 3;  // extension 12
constexpr platform::Tick kNow = 1000;

std::uint16_t bit(int line)
{
    return static_cast<std::uint16_t>(1u << (line - 1));
}

class KonferencjaTest : public ::testing::Test {
protected:
    KonferencjaTest()
    {
        for (int n = 1; n <= Linie::kInternalLines; ++n) {
            lines.setNumberingEntry(n - 1, n);  // line n has the number n + 9
            lines.internal(n)->setNumberSlot(n);
            lines.internal(n)->setState(LiniaWewnetrzna::kOffHook);
        }
        conference.setOwnLine(kOwn);
    }
    Konferencja::ReportOutcome report(int n, int owner, std::uint16_t extensions, std::uint8_t cities = 0,
                                      platform::Tick at = kNow)
    {
        return conference.onReport({n, owner, extensions, cities}, at);
    }

    Linie lines;
    test::FakeDirectory directory;
    Konferencja conference;
};

TEST_F(KonferencjaTest, ReportsAreFollowedOnlyWhenTheyConcernTheUser)
{
    // Nothing of the user's: nothing changes.
    EXPECT_FALSE(report(2, 6, bit(6) | bit(7)).followed);
    EXPECT_EQ(conference.internalState(6), PartyState::None);
    EXPECT_EQ(conference.conferenceNumber(), 0);

    // The user owns it: the owner counts as connected although the mask leaves it out.
    EXPECT_TRUE(report(1, kOwn, bit(6)).followed);
    EXPECT_TRUE(conference.active());
    EXPECT_TRUE(conference.owned());
    EXPECT_FALSE(conference.foreign());
    EXPECT_EQ(conference.conferenceNumber(), 1);
    EXPECT_EQ(conference.owner(), kOwn - 1);
    EXPECT_EQ(conference.internalState(6), PartyState::Connected);

    // A member of somebody else's conference.
    Konferencja other;
    other.setOwnLine(kOwn);
    EXPECT_TRUE(other.onReport({3, 9, bit(kOwn)}, kNow).followed);
    EXPECT_TRUE(other.foreign());
    EXPECT_EQ(other.internalState(9), PartyState::Connected);
}

TEST_F(KonferencjaTest, TheEndOfTheFollowedConferenceResetsEverything)
{
    conference.MarkConnecting(6);
    conference.dialAccepted();
    report(1, kOwn, bit(6), 0b0001);
    ASSERT_TRUE(conference.active());

    // The exchange reports an ended conference with no owner and empty masks.
    const Konferencja::ReportOutcome out = report(1, 0, 0, 0);
    EXPECT_TRUE(out.followed);
    EXPECT_TRUE(out.ended);
    EXPECT_FALSE(conference.anyState());
    EXPECT_EQ(conference.conferenceNumber(), 0);
    EXPECT_EQ(conference.internalState(6), PartyState::None);
    EXPECT_EQ(conference.acceptedDials(), 0);
    EXPECT_FALSE(conference.cityDisconnectedShown(kNow));  // the reset takes the notice too
}

TEST_F(KonferencjaTest, DialOutsCountAndTheAcceptedCountNeverGoesNegative)
{
    conference.MarkConnecting(6);
    conference.MarkConnecting(Linie::kFirstCityRef + 2);  // any city reference: the conference's line
    conference.MarkConnecting(0);                         // a number no line is known for
    EXPECT_EQ(conference.pendingDials(), 3);
    EXPECT_TRUE(conference.settingUp());
    EXPECT_EQ(conference.cityState(1), PartyState::Connecting);

    conference.dialAccepted();
    conference.dialFailed();
    conference.MarkUnavailable(6);
    EXPECT_EQ(conference.internalState(6), PartyState::Unavailable);
    conference.dialFailed();
    conference.dialFailed();  // a result with nothing pending changes nothing
    EXPECT_EQ(conference.pendingDials(), 0);
    EXPECT_EQ(conference.acceptedDials(), 1);
    EXPECT_TRUE(conference.anyState());

    // Three parties leave (the owner and two members), only one dial-out was accepted.
    report(1, kOwn, bit(6) | bit(7) | bit(8));
    report(1, kOwn, bit(7));
    EXPECT_EQ(conference.acceptedDials(), 0);
    conference.dropAccepted();
    EXPECT_EQ(conference.acceptedDials(), 0);

    conference.MarkConnecting(6);  // dialled again: no longer unavailable
    EXPECT_EQ(conference.internalState(6), PartyState::Connecting);
}

TEST_F(KonferencjaTest, CityLineLeavingShowsItsNoticeForFiveSeconds)
{
    report(1, kOwn, bit(6), 0b0100);  // city line 3 takes part
    EXPECT_EQ(conference.conferenceCityLine(), 2);
    EXPECT_EQ(conference.cityState(3), PartyState::Connected);
    EXPECT_FALSE(conference.nextNoticeEnd());

    report(1, kOwn, bit(6), 0, kNow + 10);
    EXPECT_EQ(conference.conferenceCityLine(), 2);  // kept while the mask is empty
    EXPECT_EQ(conference.cityState(3), PartyState::None);
    EXPECT_TRUE(conference.cityDisconnectedShown(kNow + 10 + 4999));
    EXPECT_EQ(conference.nextNoticeEnd(), kNow + 10 + 5000);
    EXPECT_FALSE(conference.endNotices(kNow + 10 + 4999));
    EXPECT_TRUE(conference.endNotices(kNow + 10 + 5000));
    EXPECT_FALSE(conference.endNotices(kNow + 10 + 5001));
    EXPECT_FALSE(conference.nextNoticeEnd());

    conference.showUnavailable(kNow);
    EXPECT_TRUE(conference.unavailableShown(kNow + 4999));
    EXPECT_FALSE(conference.unavailableShown(kNow + 5000));
}

TEST_F(KonferencjaTest, MemberListFromThePartiesAndMembership)
{
    directory.contacts["601222333"] = CallerId{"Jan", "Kowalski", "", "Komórka"};
    lines.city(2)->setNumber("601222333");
    conference.MarkConnecting(8);  // rung, not in the conference yet
    report(1, kOwn, bit(6), 0b0010);
    conference.RebuildFromFlags(lines, directory);

    const ConferenceMembers& m = conference.members();
    ASSERT_EQ(m.memberCount(), 3);
    EXPECT_EQ(m.externalCount(), 1);
    EXPECT_EQ(m.list()[0], (ConferenceMember{"Jan", "Kowalski", "Komórka", "601222333"}));
    EXPECT_EQ(m.list()[1].number, "12");
    EXPECT_EQ(m.list()[2].number, "15");

    EXPECT_TRUE(conference.IsMember("15", lines));
    EXPECT_TRUE(conference.IsMember("601222333", lines));
    EXPECT_FALSE(conference.IsMember("17", lines));  // only rung
    EXPECT_FALSE(conference.IsMember("", lines));
}

TEST_F(KonferencjaTest, HintAndSummaryListEveryPartyByItsState)
{
    directory.contacts["15"] = CallerId{"Anna", "Nowak", "", "Biuro"};
    lines.internal(7)->setState(LiniaWewnetrzna::kRinging);  // in the conference, not talking yet
    conference.MarkConnecting(Linie::kFirstCityRef);         // the city line is being dialled
    conference.MarkConnecting(9);
    conference.MarkUnavailable(9);
    report(1, kOwn, bit(6) | bit(7), 0, kNow);
    conference.showUnavailable(kNow);

    EXPECT_EQ(conference.ConferenceHintText(lines, directory, kNow),
              "\f1bKonferencja\f0b\r\n\f1iWłaściciel:\f0i\r\n\f1b12\f0b"
              "\r\n\r\n\f1iPołączeni:\foi\r\nAnna Nowak (Biuro)"
              "\r\n\r\n\f1iŁączenie:\f0i\r\nmiejska\r\n16"
              "\r\n\r\n\f1iNiedostępni:\f0i\r\n18"
              "\r\n\r\nAbonent niedostępny");
    EXPECT_EQ(conference.summaryText(lines, kNow),
              "\f1bKonferencja\f0b\r\nWłaściciel: \f1b12\f0b, "
              "\r\nPołączeni: \f1b15\f0b, "
              "\r\nŁączenie: \f1bmiejska\f0b, \f1b16\f0b, "
              "\r\nNiedostępni: \f1b18, \f0b"
              "\r\n\f1bAbonent niedostępny\f0b");
    EXPECT_THAT(conference.summaryText(lines, kNow + 5000), Not(HasSubstr("niedostępny")));
}

TEST(ConferenceMembersTest, OneExternalMemberOnTopAndAtMostSixteen)
{
    ConferenceMembers m;
    EXPECT_TRUE(m.AddInternal({"", "", "", "15"}));
    EXPECT_TRUE(m.AddExternal({"", "", "", "601222333"}));
    EXPECT_FALSE(m.AddExternal({"", "", "", "500100200"}));
    EXPECT_EQ(m.list()[0].number, "601222333");
    EXPECT_EQ(m.externalCount(), 1);
    EXPECT_EQ(m.internalCount(), 1);

    for (int n = 16; n < 30; ++n) {
        EXPECT_TRUE(m.AddInternal({"", "", "", std::to_string(n)}));
    }
    EXPECT_EQ(m.memberCount(), 16);
    EXPECT_FALSE(m.AddInternal({"", "", "", "30"}));

    m.Remove(0);  // the external member
    EXPECT_EQ(m.externalCount(), 0);
    EXPECT_EQ(m.memberCount(), 15);
    m.Remove(99);
    EXPECT_EQ(m.memberCount(), 15);
    m.Clear();
    EXPECT_EQ(m.memberCount(), 0);
}

TEST(ConferenceMembersTest, LookUpNamesAndCutsTheFields)
{
    test::FakeDirectory directory;
    directory.contacts["601222333"] = CallerId{std::string(25, 'a'), "Kowalski", "", std::string(40, 'o')};
    const ConferenceMember m = ConferenceMember::lookUp(directory, "601222333");
    EXPECT_EQ(m.firstName, std::string(20, 'a'));
    EXPECT_EQ(m.description, std::string(31, 'o'));
    EXPECT_EQ(ConferenceMember::lookUp(directory, "15"), (ConferenceMember{"", "", "", "15"}));
}

}  // namespace
}  // namespace telephony
