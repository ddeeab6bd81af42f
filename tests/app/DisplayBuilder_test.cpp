#include "app/DisplayBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DisplayModes.h"
#include "app/FixedMeasurer.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"
#include "telephony/FakeLineHost.h"

namespace app {
namespace {

constexpr int kLine = kTextPx + 2;
constexpr Rect D = rect::display;

common::CallTime at(std::uint16_t day, std::uint16_t hour, std::uint16_t minute)
{
    common::CallTime t;
    t.year = 2024;
    t.month = 3;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() : builder(measurer, names)
    {
        names.contacts["12"] = {"Jan", "Kowalski", "", "wewn."};
        names.contacts["601234567"] = {"Anna", "Nowak", "Biuro Sp.", "kom."};
        names.contacts["700"] = {"", "", "Hurtownia", ""};
        in.today = at(5, 12, 0);
    }

    DisplayFrame build() { return builder.build(in); }

    test::FixedMeasurer measurer;
    telephony::test::FakeDirectory names;
    DisplayBuilder builder;
    DisplayInput in;
};

// One row per display mode (and the variants that matter): the text drawn, the bold runs and
// the soft keys' state.
struct ModeCase {
    const char* name;
    std::function<void(DisplayInput&)> setup;
    std::string text;
    std::vector<std::string> bold;
    bool left = false;
    bool right = false;
};

void question(DisplayInput& in, int m, const char* text, const char* left, const char* right)
{
    in.mode = m;
    in.question = text;
    in.leftLabel = left;
    in.rightLabel = right;
}

std::vector<ModeCase> modeCases()
{
    return {
        {"idle", [](DisplayInput& in) { in.mode = mode::Idle; }, "Gotowy", {}},
        {"idle with AutoRedial",
         [](DisplayInput& in) {
             in.autoRedial = true;
             in.lastDialled = "0601234567";
         },
         "Auto Redial\nAnna Nowak, Biuro Sp.",
         {"Anna Nowak, Biuro Sp."}},
        {"status text",
         [](DisplayInput& in) {
             in.mode = mode::StatusText;
             in.statusText = "Obsługuję centralę BIURO";
         },
         "Obsługuję centralę BIURO",
         {}},
        {"number entry",
         [](DisplayInput& in) {
             in.mode = mode::NumberEntry;
             in.typedNumber = "0601";
         },
         "0601",
         {}},
        {"dialling an extension",
         [](DisplayInput& in) {
             in.mode = mode::Dialling;
             in.currentNumber = "12";
         },
         "Łączenie z Jan Kowalski (wewn.)",
         {"Jan Kowalski (wewn.)"}},
        {"dialling before the number is known",
         [](DisplayInput& in) { in.mode = mode::Dialling; },
         "Łączenie z ...",
         {"..."}},
        {"dialling past the digits that matched a contact",
         [](DisplayInput& in) {
             in.mode = mode::Dialling;
             in.currentNumber = "60123456799";
             in.lookupLength = 9;
         },
         "Łączenie z Anna Nowak (kom.),\nBiuro Sp.",
         {"Anna Nowak (kom.),", "Biuro Sp."}},
        {"dialling an unknown number shows all of it",
         [](DisplayInput& in) {
             in.mode = mode::Dialling;
             in.currentNumber = "223334455";
             in.lookupLength = 4;
         },
         "Łączenie z 223334455",
         {"223334455"}},
        {"question in a call",
         [](DisplayInput& in) {
             question(in, mode::QuestionInCall, "Co zrobić z rozmową?", "Zawieś", "Rozłącz");
         },
         "Co zrobić z rozmową?\nZawieś\nRozłącz",
         {},
         true,
         true},
        {"a question with one caption enables one key",
         [](DisplayInput& in) { question(in, 26, "Wyłączyć AutoRedial ?", "", "Nie"); },
         "Wyłączyć AutoRedial ?\nNie",
         {},
         false,
         true},
        {"unreachable",
         [](DisplayInput& in) { in.mode = mode::Unreachable; },
         "Wybrany abonent jest niedostępny",
         {}},
        {"invalid number",
         [](DisplayInput& in) { in.mode = mode::InvalidNumber; },
         "Wybrany numer jest nieprawidłowy",
         {}},
        {"connecting",
         [](DisplayInput& in) {
             in.mode = mode::Connecting;
             in.currentNumber = "700";
         },
         "Łączenie z Hurtownia",
         {"Hurtownia"}},
        {"lift to pick up",
         [](DisplayInput& in) { in.mode = mode::LiftToPickUp; },
         "Ponieś słuchawkę, aby przejać\nwywołanie",
         {}},
        {"call information disables both keys",
         [](DisplayInput& in) {
             question(in, mode::CallInfo, "", "Tak", "Nie");
             in.callInfo = "Dzwoni \f1bJan Kowalski\f0b";
         },
         "Dzwoni Jan Kowalski",
         {"Jan Kowalski"}},
        {"blank",
         [](DisplayInput& in) {
             in.mode = mode::Blank;
             in.typedNumber = "12";
         },
         "",
         {}},
        {"queue full, named",
         [](DisplayInput& in) {
             in.mode = mode::QueueFull;
             in.queueFullNumber = "12";
         },
         "Brak miejsca w kolejce wywołań\nabonenta Jan Kowalski (wewn.)",
         {"Jan Kowalski (wewn.)"}},
        {"queue full, unknown",
         [](DisplayInput& in) {
             in.mode = mode::QueueFull;
             in.queueFullNumber = "14";
         },
         "Brak miejsca w kolejce wywołań\nabonenta 14",
         {"14"}},
        {"redirect entry has its own captions",
         [](DisplayInput& in) {
             in.mode = mode::RedirectEntry;
             in.redirectNumber = "1";
         },
         "Przekieruj to połączenie na numer: 1_\nZ książki\nAnuluj",
         {"1"},
         true,
         true},
        {"redirecting",
         [](DisplayInput& in) {
             in.mode = mode::Redirecting;
             in.redirectNumber = "15";
         },
         "Przekierowuję połączenie na numer: 15",
         {"15"}},
        {"missed calls notice counts them",
         [](DisplayInput& in) {
             question(in, mode::MissedNotice, "stale text", "Pokaż", "Ukryj");
             in.missedCount = 3;
         },
         "Nieodebreane połączenia: 3\nPokaż\nUkryj",
         {},
         true,
         true},
        {"conference starting",
         [](DisplayInput& in) { in.mode = mode::ConferenceStarting; },
         "Inicjowanie konferencji...",
         {}},
        {"lift the handset",
         [](DisplayInput& in) { in.mode = mode::LiftHandset; },
         "Podnieś słuchawkę telefonu",
         {}},
        {"group connecting",
         [](DisplayInput& in) {
             in.mode = mode::GroupConnecting;
             in.groupName = "Sprzedaż";
         },
         "Łączenie z grupą Sprzedaż",
         {"Sprzedaż"}},
        {"group failed",
         [](DisplayInput& in) {
             in.mode = mode::GroupFailed;
             in.groupName = "Sprzedaż";
         },
         "Wywołanie grupy Sprzedaż nie\npowiodło się",
         {"Sprzedaż"}},
        {"conference failed",
         [](DisplayInput& in) { in.mode = mode::ConferenceFailed; },
         "Zestawienie konferencji nie powiodło\nsię",
         {}},
        {"a mode the drawing does not know is a question",
         [](DisplayInput& in) { question(in, 99, "Coś innego?", "Tak", ""); },
         "Coś innego?\nTak",
         {},
         true,
         false},
        {"in call with a hidden number",
         [](DisplayInput& in) {
             in.mode = mode::InCall;
             in.connectedNumber = "*";
         },
         "Rozmowa z (numer ukryty)",
         {"(numer ukryty)"}},
        {"in call with an unknown city number",
         [](DisplayInput& in) {
             in.mode = mode::InCall;
             in.connectedNumber = "0";
         },
         "Rozmowa z nieznany numer miejski",
         {"nieznany numer miejski"}},
        {"in call before the number is known",
         [](DisplayInput& in) { in.mode = mode::InCall; },
         "Rozmowa z ...",
         {"..."}},
        {"in call with a contact",
         [](DisplayInput& in) {
             in.mode = mode::InCall;
             in.connectedNumber = "601234567";
             in.partyOverCityLine = true;
             in.leftLabel = "Zawieś";  // captions of an earlier question do not count here
         },
         "Rozmowa z Anna Nowak (kom.),\nBiuro Sp.",
         {"Anna Nowak (kom.),", "Biuro Sp."}},
    };
}

TEST_F(DisplayTest, EachModeDrawsItsTextAndDecidesTheSoftKeys)
{
    for (const ModeCase& c : modeCases()) {
        in = DisplayInput{};
        in.today = at(5, 12, 0);
        c.setup(in);
        const DisplayFrame f = build();
        std::vector<std::string> boldRuns;
        for (const TextBlock& b : f.texts) {
            for (const std::string& s : b.runsWith(style::Bold)) {
                boldRuns.push_back(s);
            }
        }
        EXPECT_EQ(f.plainText(), c.text) << c.name;
        EXPECT_EQ(boldRuns, c.bold) << c.name;
        EXPECT_EQ(f.leftKeyEnabled, c.left) << c.name;
        EXPECT_EQ(f.rightKeyEnabled, c.right) << c.name;
        EXPECT_TRUE(f.rows.empty()) << c.name;
    }
}

TEST_F(DisplayTest, TheQuestionLeavesTheBottomLineToTheCaptions)
{
    question(in, mode::QuestionBusy, "Wybrany abonent ma zajętą linię. Czy zapisać do kolejki wywołań?",
             "Tak", "Nie");
    const DisplayFrame f = build();
    ASSERT_EQ(f.texts.size(), 3u);
    const TextBlock& message = f.texts[0];
    EXPECT_EQ(message.clip, (Rect{D.left, D.top, D.right, D.bottom - kLine}));
    EXPECT_EQ(message.runs.front().pixelSize, kSmallPx);  // the busy question is smaller
    const int mid = D.left + (D.right - D.left) / 2;
    EXPECT_EQ(f.texts[1].clip, (Rect{D.left, D.bottom - kLine, mid - 8, D.bottom}));
    EXPECT_EQ(f.texts[2].clip, (Rect{mid + 8, D.bottom - kLine, D.right, D.bottom}));
    EXPECT_EQ(f.texts[1].runs[0].pixelSize, kSmallPx);
}

TEST_F(DisplayTest, OverridesWinInTheirOrder)
{
    in.mode = mode::NumberEntry;
    in.typedNumber = "12";
    in.synchronising = true;
    in.syncPercent = 3;
    in.hoverText = "Ukrywanie numeru włączone.";
    in.connectionStatus = "Wyszukiwanie centrali BIURO w sieci Ethernet";
    in.noRights = true;
    EXPECT_EQ(build().plainText(), "Trwa synchronizacja z centralą 3%\nProszę czekać...");
    in.synchronising = false;
    EXPECT_EQ(build().plainText(), "Ukrywanie numeru włączone.");
    in.hoverText.clear();
    EXPECT_EQ(build().plainText(), "Wyszukiwanie centrali BIURO w sieci\nEthernet");
    in.connectionStatus.clear();
    EXPECT_EQ(build().plainText(), "Nie posiadasz uprawnien aby korzystac\nz tej funkcji.");
    in.noRights = false;
    EXPECT_EQ(build().plainText(), "12");
}

TEST_F(DisplayTest, TheConferenceSummaryGroupsItsMembers)
{
    in.mode = mode::ConferenceInfo;
    in.conferenceText =
        "\f1bKonferencja\f0b\r\nWłaściciel: \f1b12\f0b, \r\nPołączeni: \f1b601234567\f0b, \f1b14\f0b, "
        "\r\nNiedostępni: \f1b15, miejska, \f0b\r\n\f1bLinia miejska odłączona\f0b";
    const DisplayFrame f = build();
    EXPECT_EQ(f.plainText(),
              "Konferencja\nWłaściciel: 12, \nPołączeni: 601234567, 14, \nNiedostępni: 15, miejska, \nLinia "
              "miejska odłączona");
    EXPECT_EQ(f.texts[0].runsWith(style::Bold),
              (std::vector<std::string>{"Konferencja", "12", "601234567", "14", "15, miejska, ",
                                        "Linia miejska odłączona"}));
}

TEST_F(DisplayTest, WaitingCallsAreRowsAndTheirSelectionDecidesTheKeys)
{
    in.mode = mode::InCall;
    in.connectedNumber = "12";
    in.waiting = {WaitingCallRow{true, false}, WaitingCallRow{true, true}};
    struct Case {
        int selection;
        bool left;
        bool right;
        std::string captions;
    };
    for (const Case& c : std::vector<Case>{
             {0, false, false, ""}, {1, true, true, "\nZamień\nRozłącz"}, {2, false, true, "\nRozłącz"}}) {
        in.waitingSelection = c.selection;
        const DisplayFrame f = build();
        EXPECT_EQ(f.plainText(),
                  "Rozmowa z Jan Kowalski (wewn.)\n  Połączenie 2 - oczekuje\n  Połączenie 3 - "
                  "oczekuje offline" +
                      c.captions);
        EXPECT_EQ(f.leftKeyEnabled, c.left) << c.selection;
        EXPECT_EQ(f.rightKeyEnabled, c.right) << c.selection;
        ASSERT_EQ(f.rows.size(), 2u);
        EXPECT_EQ(f.rows[0], (Rect{D.left, 102, D.right, 102 + kLine}));
        EXPECT_EQ(f.rows[1], (Rect{D.left, 104 + kLine, D.right, 104 + 2 * kLine}));
        EXPECT_EQ(f.rowItems, (std::vector<int>{1, 2}));
        if (c.selection != 0) {
            EXPECT_EQ(f.frames,
                      std::vector<Rect>{f.rows[static_cast<std::size_t>(c.selection - 1)].grown(1)});
        }
    }
    // Only the third call waits: its row still stands for the third call, and a selection of
    // the second call, which is gone, acts on nothing.
    in.waiting = {WaitingCallRow{}, WaitingCallRow{true, false}};
    in.waitingSelection = 1;
    const DisplayFrame f = build();
    EXPECT_EQ(f.rowItems, std::vector<int>{2});
    EXPECT_FALSE(f.leftKeyEnabled);
    EXPECT_FALSE(f.rightKeyEnabled);
    EXPECT_EQ(f.texts[1].runsWith(style::Italic), std::vector<std::string>{});
}

class ListTest : public DisplayTest {
protected:
    ListTest() : calls([this] { return stamp; })
    {
        in.mode = mode::ReceivedList;
        in.received = &calls;
        calls.setVisibleRows(2);
    }
    void addCall(const std::string& number, common::CallTime when)
    {
        stamp = when;
        calls.add(number, "", "", "");
    }
    common::CallTime stamp;
    data::HistoriaRozmow calls;
};

TEST_F(ListTest, AnEmptyListSaysSoAndLeavesTheRightKeyAsItWas)
{
    for (bool rightBefore : {false, true}) {
        in.rightLabel = rightBefore ? "Ukryj" : "";
        const DisplayFrame f = build();
        EXPECT_EQ(f.plainText(), "Brak historii odebranych połączeń");
        EXPECT_EQ(f.rightKeyEnabled, rightBefore);
        EXPECT_TRUE(f.rows.empty());
    }
    in.mode = mode::MissedList;
    EXPECT_EQ(build().plainText(), "Brak historii nieodebranych połączeń");
    in.mode = mode::DialledList;
    EXPECT_EQ(build().plainText(), "Brak historii wybieranych numerów");
}

TEST_F(ListTest, EntriesShowTimeAndPartyNewestFirstWithTheSelectionFramed)
{
    addCall("", at(1, 8, 5));
    addCall("601234567", at(4, 9, 30));
    addCall("12", at(5, 10, 15));
    const DisplayFrame f = build();
    EXPECT_EQ(
        f.plainText(),
        "Odebrane połączenia\ndzisiaj,  10:15:00\nJan Kowalski (wewn.)\n2024-03-04,  09:30:00\nAnna Nowak "
        "(kom.), Biuro Sp.");
    std::vector<std::string> boldRuns;
    for (const TextBlock& b : f.texts) {
        for (const std::string& s : b.runsWith(style::Bold)) {
            boldRuns.push_back(s);
        }
    }
    EXPECT_EQ(boldRuns, (std::vector<std::string>{"Odebrane połączenia", "dzisiaj,  10:15:00",
                                                  "2024-03-04,  09:30:00"}));
    const int top = D.top + kLine;
    EXPECT_EQ(f.rows, (std::vector<Rect>{{D.left, top, D.right, top + 2 * kLine},
                                         {D.left, top + 2 * kLine, D.right, top + 4 * kLine}}));
    EXPECT_EQ(f.rowItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(f.frames, (std::vector<Rect>{{D.left - 1, top, D.right + 1, top + 2 * kLine}}));
    EXPECT_FALSE(f.rightKeyEnabled);  // the phone book knows the selected number

    // Scrolled to the oldest call, which has no number: it cannot be added to the book.
    calls.moveDown();
    calls.moveDown();
    const DisplayFrame end = build();
    EXPECT_EQ(end.rowItems, (std::vector<int>{1, 2}));
    EXPECT_EQ(end.texts.back().plainText(), "numer nieznany");
    EXPECT_EQ(end.frames, (std::vector<Rect>{{D.left - 1, top + 2 * kLine, D.right + 1, top + 4 * kLine}}));
    EXPECT_FALSE(end.rightKeyEnabled);
}

TEST_F(ListTest, AnUnnamedNumberCanBeAddedToThePhoneBookUnlessANumberIsBeingPicked)
{
    addCall("700", at(5, 9, 0));  // only a company: no name yet
    addCall("223334455", at(5, 10, 0));
    for (bool picking : {false, true}) {
        in.selectingNumber = picking;
        const DisplayFrame f = build();
        EXPECT_EQ(f.rightKeyEnabled, !picking);
        EXPECT_EQ(f.texts.back().plainText() == "Dodaj kontakt", !picking);
    }
    in.selectingNumber = false;
    calls.moveDown();
    EXPECT_TRUE(build().rightKeyEnabled);
}

class BookTest : public DisplayTest {
protected:
    BookTest()
    {
        in.mode = mode::ContactSearch;
        in.book = &book;
        book.setVisibleRows(4);
    }
    void add(const char* first, const char* last, std::vector<data::Numer> numbers = {{"601000001", ""}})
    {
        data::Kontakt k;
        k.firstName = first;
        k.lastName = last;
        k.numbers = std::move(numbers);
        k.computeFlags();
        book.addLocal(k);
        book.sort();
        book.showAll();
    }
    data::KsiazkaTel book;
};

TEST_F(BookTest, TheListShowsFourContactsAndTheSearchText)
{
    EXPECT_EQ(build().plainText(), "Kontakty\nKsiążka numerów jest pusta\n_");
    for (const char* last : {"Adamska", "Bąk", "Cichy", "Dudek", "Ekiert"}) {
        add("Ewa", last);
    }
    book.moveDown();
    in.bookFilter = "ew";
    const DisplayFrame f = build();
    EXPECT_EQ(f.plainText(), "Kontakty\nEwa Adamska\nEwa Bąk\nEwa Cichy\nEwa Dudek\new_");
    EXPECT_EQ(f.rowItems, (std::vector<int>{0, 1, 2, 3}));
    const int top = D.top + kLine;
    EXPECT_EQ(f.frames, (std::vector<Rect>{{D.left - 1, top + kLine, D.right + 1, top + 2 * kLine}}));
    EXPECT_EQ(f.texts.back().runs[0].y, 145);
    book.filter("xyz");
    EXPECT_EQ(build().plainText(), "Kontakty\nBrak pasującyh kontaktów\new_");
}

TEST_F(BookTest, AContactsNumbersKeepTheSelectedOneInView)
{
    std::vector<data::Numer> numbers;
    for (int i = 0; i < 15; ++i) {
        numbers.push_back({"6010000" + std::to_string(10 + i), i == 0 ? "kom." : ""});
    }
    add("Jan", "Wiele", numbers);
    in.mode = mode::ContactNumbers;
    const DisplayFrame first = build();
    EXPECT_EQ(first.texts[0].plainText(), "Połącz z Jan Wiele");
    EXPECT_EQ(first.texts[1].plainText(), "601000010 - kom.");
    EXPECT_EQ(first.rowItems.front(), 0);
    in.contactNumberRow = 12;
    const DisplayFrame scrolled = build();
    EXPECT_EQ(scrolled.rowItems.back(), 12);
    EXPECT_EQ(scrolled.frames, std::vector<Rect>{(Rect{D.left - 1, scrolled.rows.back().top, D.right + 1,
                                                       scrolled.rows.back().bottom})});
    EXPECT_LE(scrolled.rows.back().bottom, D.bottom);
}

TEST_F(DisplayTest, RowsAreFoundByPoint)
{
    in.mode = mode::InCall;
    in.waiting = {WaitingCallRow{true, false}, WaitingCallRow{true, false}};
    const DisplayFrame f = build();
    EXPECT_EQ(f.rowAt(300, 103), 0);
    EXPECT_EQ(f.rowAt(300, 104 + kLine), 1);
    EXPECT_EQ(f.rowAt(300, 70), -1);
    EXPECT_EQ(f.rowAt(D.right, 103), -1);
}

}  // namespace
}  // namespace app
