#include "app/MemoKonfiguracjaDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestFolder.h"
#include "data/Konfiguracja.h"
#include "telephony/FakeLineHost.h"

namespace app {
namespace {

using List = MemoKonfiguracjaDialog::List;
using telephony::Refusal;

constexpr int kOwn = 12;
constexpr int kButton = 5;
constexpr std::size_t kIndex = kButton - 1;

class MemoKonfiguracjaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory.contacts["25"] = {"Anna", "Wiśniewska", "", "wewnętrzny"};
        directory.contacts["601222333"] = {"Jan", "Kowalski", "Firma", "Komórka"};
    }

    void storeButton(std::uint32_t kind, const std::string& label, const std::vector<std::string>& numbers)
    {
        config.setKeyKind(kIndex, kind);
        config.setKeyLabel(kIndex, label);
        for (std::size_t slot = 0; slot < data::Konfiguracja::kNumbersPerButton; ++slot) {
            config.setKeyNumber(kIndex, slot, slot < numbers.size() ? numbers[slot] : "");
        }
    }
    MemoKonfiguracjaDialog open() { return MemoKonfiguracjaDialog(kButton, config, directory, kOwn); }
    std::vector<std::string> storedNumbers() const
    {
        std::vector<std::string> out;
        for (const std::string& n : config.memoBlock()[kIndex]) {
            out.push_back(n);
        }
        return out;
    }
    static std::vector<std::string> numbersOf(const telephony::ConferenceMembers& members)
    {
        std::vector<std::string> out;
        for (const telephony::ConferenceMember& m : members.list()) {
            out.push_back(m.number);
        }
        return out;
    }
    static std::vector<std::string> padded(std::vector<std::string> numbers)
    {
        numbers.resize(data::Konfiguracja::kNumbersPerButton);
        return numbers;
    }

    testing_support::TestFolder folder;
    data::Konfiguracja config{folder.path()};
    telephony::test::FakeDirectory directory;
};

TEST_F(MemoKonfiguracjaTest, OpensWithTheStoredButton)
{
    struct Case {
        std::uint32_t kind;
        std::vector<std::string> slots;
        std::uint32_t shownKind;
        const char* shownLabel;
        const char* shownNumber;
    };
    const std::vector<Case> cases = {
        {MemoButton::SpeedDial, {"601222333"}, MemoButton::SpeedDial, "Etykieta", "601222333"},
        // Another kind still shows the first slot, so switching back to a speed dial finds it.
        {MemoButton::DoNotDisturb, {"601222333"}, MemoButton::DoNotDisturb, "Etykieta", "601222333"},
        // No function: the label and number stay empty, whatever the slots keep.
        {MemoButton::None, {"601222333"}, MemoButton::None, "", ""},
        // A kind the list does not offer opens as no function.
        {40, {"601222333"}, MemoButton::None, "", ""},
        // A damaged slot shows its digits only.
        {MemoButton::SpeedDial, {"60-12 x"}, MemoButton::SpeedDial, "Etykieta", "6012"},
    };
    for (const Case& c : cases) {
        storeButton(c.kind, "Etykieta", c.slots);
        const MemoKonfiguracjaDialog d = open();
        EXPECT_EQ(d.kind(), c.shownKind) << c.kind;
        EXPECT_EQ(d.label(), c.shownLabel) << c.kind;
        EXPECT_EQ(d.number(), c.shownNumber) << c.kind;
        EXPECT_EQ(d.labelEnabled(), c.shownKind != MemoButton::None) << c.kind;
        EXPECT_EQ(d.members(List::Conference).memberCount(), 0) << c.kind;
        EXPECT_EQ(d.members(List::Group).memberCount(), 0) << c.kind;
    }
    EXPECT_EQ(open().heading(), "Konfiguracja przycisku funkcyjnego numer 5");
}

TEST_F(MemoKonfiguracjaTest, ChangingTheKindSetsTheLabelAndTheLayout)
{
    storeButton(MemoButton::SpeedDial, "Szef", {"601222333"});
    MemoKonfiguracjaDialog d = open();
    EXPECT_EQ(d.layout(), (MemoLayout{MemoLayout::kNumberPage, 120, 266, 346, 150}));

    d.setKind(MemoButton::DefinedConference);
    EXPECT_EQ(d.label(), "Konferencja zdefiniowana");
    EXPECT_EQ(d.layout(), (MemoLayout{MemoLayout::kConferencePage, 304, 458, 538, 333}));
    d.setKind(MemoButton::GroupCall);
    EXPECT_EQ(d.layout().page, MemoLayout::kGroupPage);
    d.setKind(MemoButton::Latch1 + 1);
    EXPECT_EQ(d.label(), "Rygiel 2");
    EXPECT_EQ(d.layout(), (MemoLayout{MemoLayout::kNoPage, 88, 266, 346, 118}));

    d.setKind(MemoButton::None);
    EXPECT_EQ(d.label(), "");
    EXPECT_FALSE(d.labelEnabled());
    EXPECT_EQ(d.layout(), (MemoLayout{MemoLayout::kNoPage, 88, 266, 346, 118}));
    EXPECT_EQ(d.number(), "601222333") << "the number stays through every kind";
}

TEST_F(MemoKonfiguracjaTest, ASpeedDialTurnedIntoDoNotDisturbAndBackKeepsItsNumber)
{
    storeButton(MemoButton::SpeedDial, "Szef", {"601222333", "old", "older"});
    MemoKonfiguracjaDialog first = open();
    first.setKind(MemoButton::DoNotDisturb);
    ASSERT_EQ(first.store(config), std::nullopt);
    EXPECT_EQ(config.keyBlock()[kIndex], MemoButton::DoNotDisturb);
    EXPECT_EQ(config.labelBlock()[kIndex], "Nie przeszkadzać");
    EXPECT_EQ(storedNumbers(), padded({"601222333", "old", "older"})) << "other kinds leave the slots";

    MemoKonfiguracjaDialog second = open();
    second.setKind(MemoButton::SpeedDial);
    EXPECT_EQ(second.number(), "601222333");
    second.setLabel("Szef");
    ASSERT_EQ(second.store(config), std::nullopt);
    EXPECT_EQ(config.keyBlock()[kIndex], MemoButton::SpeedDial);
    EXPECT_EQ(storedNumbers(), padded({"601222333"})) << "a speed dial keeps its first slot alone";
}

TEST_F(MemoKonfiguracjaTest, NoFunctionBlanksTheLabelAndKeepsTheNumbers)
{
    storeButton(MemoButton::GroupCall, "Dział", {"14", "15"});
    MemoKonfiguracjaDialog d = open();
    d.setKind(MemoButton::None);
    ASSERT_EQ(d.store(config), std::nullopt) << "no label is asked for";
    EXPECT_EQ(config.keyBlock()[kIndex], MemoButton::None);
    EXPECT_EQ(config.labelBlock()[kIndex], "");
    EXPECT_EQ(storedNumbers(), padded({"14", "15"}));
}

TEST_F(MemoKonfiguracjaTest, StoredNumbersComeBackAsMembersNamedFromTheBook)
{
    storeButton(MemoButton::DefinedConference, "Narada", {"25", "26", "14", "", "19"});
    const MemoKonfiguracjaDialog d = open();
    const telephony::ConferenceMembers& m = d.members(List::Conference);
    // 26 is external and goes first; 25 is an extension; the list ends at the empty slot.
    EXPECT_EQ(numbersOf(m), (std::vector<std::string>{"26", "25", "14"}));
    EXPECT_EQ(m.externalCount(), 1);
    EXPECT_EQ(m.list()[1].lastName, "Wiśniewska");
    EXPECT_EQ(m.list()[1].description, "wewnętrzny");
    EXPECT_EQ(d.members(List::Group).memberCount(), 0);

    storeButton(MemoButton::GroupCall, "Dział", {"14", "15"});
    EXPECT_EQ(numbersOf(open().members(List::Group)), (std::vector<std::string>{"14", "15"}));
    EXPECT_EQ(open().members(List::Conference).memberCount(), 0);
}

TEST_F(MemoKonfiguracjaTest, OneExternalAndFifteenExtensionsMakeAFullConference)
{
    storeButton(MemoButton::DefinedConference, "Narada", {});
    MemoKonfiguracjaDialog d = open();
    ASSERT_EQ(d.addExternalClicked(), std::nullopt);
    ASSERT_EQ(d.addExternal("601222333"), std::nullopt);
    std::vector<std::string> expected{"601222333"};
    for (int n = 10; n <= 25; ++n) {
        if (n != kOwn) {
            ASSERT_EQ(d.addInternalClicked(List::Conference), std::nullopt) << n;
            ASSERT_EQ(d.addInternal(List::Conference, std::to_string(n)), std::nullopt) << n;
            expected.push_back(std::to_string(n));
        }
    }
    EXPECT_EQ(d.addInternalClicked(List::Conference),
              (Refusal{"Błąd", "Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji."}));
    EXPECT_EQ(d.addExternalClicked(),
              (Refusal{"Błąd", "Wybrano już numer linii miejskiej dla tej konferencji."}));
    EXPECT_EQ(d.members(List::Conference).list()[0].lastName, "Kowalski");

    ASSERT_EQ(d.store(config), std::nullopt);
    EXPECT_EQ(storedNumbers(), expected);

    // Removing the external member makes room for another.
    d.removeRow(List::Conference, 0);
    EXPECT_EQ(d.addExternalClicked(), std::nullopt);
    d.clearAll(List::Conference);
    EXPECT_EQ(d.members(List::Conference).memberCount(), 0);
}

TEST_F(MemoKonfiguracjaTest, EachListRefusesInItsOwnWords)
{
    struct Case {
        List list;
        const char* full;
        const char* listed;
        const char* own;
    };
    const std::vector<Case> cases = {
        {List::Conference, "Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji.",
         "Wybrany abonent jest już dodany do tej konferencji.",
         "Nie możesz dodać samego siebie do konferencji."},
        {List::Group, "Wybrano już maksymalną ilość abonentów wewnętrznych dla tego wywołania grupowego.",
         "Wybrany abonent jest już dodany do tego wywołania grupowego.",
         "Nie możesz dodać samego siebie wywołania grupowego."},
    };
    for (const Case& c : cases) {
        MemoKonfiguracjaDialog d = open();
        ASSERT_EQ(d.addInternal(c.list, "14"), std::nullopt);
        EXPECT_EQ(d.addInternal(c.list, "14"), (Refusal{"Błąd", c.listed}));
        EXPECT_EQ(d.addInternal(c.list, std::to_string(kOwn)), (Refusal{"Błąd", c.own}));
        EXPECT_EQ(d.members(c.list).memberCount(), 1) << "a refused number is not added";
        for (int n = 10; n <= 25; ++n) {
            d.addInternal(c.list, std::to_string(n));
        }
        EXPECT_EQ(d.addInternalClicked(c.list), (Refusal{"Błąd", c.full}));
        const List other = c.list == List::Group ? List::Conference : List::Group;
        EXPECT_EQ(d.members(other).memberCount(), 0) << "the lists are apart";
    }
}

TEST_F(MemoKonfiguracjaTest, OkChecksInOrderAndStoresNothingUntilAllPass)
{
    storeButton(MemoButton::SpeedDial, "Szef", {"601222333"});
    const std::string before = config.toBytes();
    MemoKonfiguracjaDialog d = open();

    d.setKind(MemoButton::DefinedConference);
    d.setLabel("");
    EXPECT_EQ(d.store(config),
              (Refusal{"Konfiguracja przycisku funkcyjnego", "Należy podać opis przycisku."}));
    d.setLabel("Narada");
    d.addInternal(List::Conference, "14");
    EXPECT_EQ(d.store(config),
              (Refusal{"Konferencja zdefiniowana",
                       "Nalezy skonfigurować konferencję zdefiniowaną. Dodaj conajmniej dwa numery."}));
    d.setKind(MemoButton::GroupCall);
    d.setLabel("Dział");
    d.addInternal(List::Group, "15");
    EXPECT_EQ(d.store(config),
              (Refusal{"Połączenie grupowe",
                       "Nalezy skonfigurować połaczenie grupowe. Dodaj conajmniej dwa numery."}));
    EXPECT_EQ(config.toBytes(), before) << "a refused OK stores nothing";

    // The group's own list is stored, not the conference's.
    d.addInternal(List::Group, "16");
    ASSERT_EQ(d.store(config), std::nullopt);
    EXPECT_EQ(config.labelBlock()[kIndex], "Dział");
    EXPECT_EQ(storedNumbers(), padded({"15", "16"}));
}

TEST_F(MemoKonfiguracjaTest, TextsAreKeptToWhatTheButtonHolds)
{
    MemoKonfiguracjaDialog d = open();
    d.setKind(MemoButton::SpeedDial);
    std::string sixty;
    for (int i = 0; i < 60; ++i) {
        sixty += "ż";
    }
    d.setLabel(sixty);
    EXPECT_EQ(d.label(), sixty.substr(0, 49 * 2)) << "49 characters, none cut in half";
    d.setNumber("+48 (601) 222-333");
    EXPECT_EQ(d.number(), "48601222333");
    d.setNumber(std::string(35, '7'));
    EXPECT_EQ(d.number(), std::string(30, '7'));

    // A number the button could keep only cut would dial another one: refused whole.
    d.setKind(MemoButton::DefinedConference);
    EXPECT_EQ(d.addExternal(std::string(31, '5')),
              (Refusal{"Błąd", "Numer jest za długi. Przycisk pamięta najwyżej 30 cyfr."}));
    EXPECT_EQ(d.members(List::Conference).memberCount(), 0);
    EXPECT_EQ(d.addExternal(std::string(30, '5')), std::nullopt);
}

}  // namespace
}  // namespace app
