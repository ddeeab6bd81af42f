#include "app/DisplayBuilder.h"

#include <array>
#include <string>

#include "app/DisplayDraw.h"
#include "app/DisplayModes.h"
#include "common/Globals.h"
#include "telephony/Linie.h"

namespace app {

namespace {

constexpr Rect kDisplay = rect::display;

struct FixedText {
    int mode;
    std::string_view text;
};

// Modes that show one fixed text, word-wrapped.
constexpr std::array<FixedText, 7> kFixedTexts = {{
    {mode::Unreachable, "Wybrany abonent jest niedostępny"},
    {mode::InvalidNumber, "Wybrany numer jest nieprawidłowy"},
    {mode::NoFurtherCall,
     "Nie można zrealizować kolejnego połączenia. Zakończ bieżące połączenie i spróbuj ponownie"},
    {mode::LiftToPickUp, "Ponieś słuchawkę, aby przejać wywołanie"},
    {mode::ConferenceStarting, "Inicjowanie konferencji..."},
    {mode::LiftHandset, "Podnieś słuchawkę telefonu"},
    {mode::ConferenceFailed, "Zestawienie konferencji nie powiodło się"},
}};

struct ListMode {
    int mode;
    const data::HistoriaRozmow* DisplayInput::*list;
    std::string_view title;
    std::string_view emptyText;
};

constexpr std::array<ListMode, 3> kListModes = {{
    {mode::DialledList, &DisplayInput::dialled, "Ostatnio wybierane", "Brak historii wybieranych numerów"},
    {mode::MissedList, &DisplayInput::missed, "Nieodebrane połączenia",
     "Brak historii nieodebranych połączeń"},
    {mode::ReceivedList, &DisplayInput::received, "Odebrane połączenia", "Brak historii odebranych połączeń"},
}};

class Modes {
public:
    explicit Modes(DisplayDraw& d) : d_(d), in_(d.in) {}

    void draw()
    {
        for (const FixedText& f : kFixedTexts) {
            if (f.mode == in_.mode) {
                d_.text(kDisplay, f.text);
                return;
            }
        }
        for (const ListMode& l : kListModes) {
            if (l.mode == in_.mode) {
                d_.callList(in_.*(l.list), l.title, l.emptyText);
                return;
            }
        }
        drawOther();
    }

private:
    void drawOther()
    {
        switch (in_.mode) {
            case mode::Idle:
                idle();
                break;
            case mode::StatusText:
                d_.oneLine({kDisplay.left, 136, kDisplay.right, kDisplay.bottom}, in_.statusText);
                break;
            case mode::NumberEntry:
                d_.oneLine(kDisplay, in_.typedNumber);
                break;
            case mode::Dialling:
                dialling();
                break;
            case mode::ContactSearch:
                d_.bookList();
                break;
            case mode::QuestionBusy:
                d_.question(in_.question, in_.leftLabel, in_.rightLabel, kSmallPx);
                break;
            case mode::Connecting:
                d_.text(kDisplay, "Łączenie z " + bold(d_.party(in_.currentNumber,
                                                                overCityLine(in_.currentNumber), true)));
                break;
            case mode::CallInfo:
                d_.text(kDisplay, in_.callInfo);
                d_.out.leftKeyEnabled = false;
                d_.out.rightKeyEnabled = false;
                break;
            case mode::Blank:
                break;
            case mode::ConferenceInfo:
                d_.text(kDisplay, in_.conferenceText);
                break;
            case mode::QueueFull:
                d_.text(kDisplay, "Brak miejsca w kolejce wywołań abonenta " + bold(queueName()));
                break;
            case mode::RedirectEntry:
                redirectEntry();
                break;
            case mode::Redirecting:
                d_.text(kDisplay, "Przekierowuję połączenie na numer: " + bold(in_.redirectNumber));
                break;
            case mode::MissedNotice:
                d_.question("Nieodebreane połączenia: " + std::to_string(in_.missedCount), in_.leftLabel,
                            in_.rightLabel);
                break;
            case mode::ContactNumbers:
                d_.contactNumbers();
                break;
            case mode::InCall:
                d_.inCall();
                break;
            case mode::GroupConnecting:
                d_.text(kDisplay, "Łączenie z grupą " + bold(in_.groupName));
                break;
            case mode::GroupFailed:
                d_.text(kDisplay, "Wywołanie grupy " + bold(in_.groupName) + " nie powiodło się");
                break;
            default:
                // The questions, and any mode the drawing does not know.
                d_.question(in_.question, in_.leftLabel, in_.rightLabel);
                break;
        }
    }

    void idle()
    {
        if (!in_.autoRedial) {
            d_.text(kDisplay, "Gotowy");
            return;
        }
        std::string number = in_.lastDialled;
        if (number.starts_with('0')) {
            number.erase(0, 1);
        }
        d_.text(kDisplay, "Auto Redial\r\n" + bold(d_.party(number, overCityLine(number), false)));
    }

    void dialling()
    {
        const std::string& number = in_.currentNumber;
        if (number.empty()) {
            d_.text(kDisplay, "Łączenie z " + bold("..."));
            return;
        }
        // Once the number matched a contact, digits dialled after it do not change who it is.
        std::string key = number;
        if (in_.lookupLength > 0 && static_cast<std::size_t>(in_.lookupLength) < key.size()) {
            key.resize(static_cast<std::size_t>(in_.lookupLength));
        }
        const std::string name = d_.party(key, overCityLine(key), true);
        d_.text(kDisplay, "Łączenie z " + bold(name == key ? number : name));
    }

    std::string queueName() const
    {
        const std::string& number = in_.queueFullNumber;
        if (const std::optional<telephony::CallerId> c = d_.names.lookup(number, false)) {
            const std::string name = common::joinName(c->firstName, c->lastName, c->label);
            if (!name.empty()) {
                return name;
            }
        }
        return number;
    }

    void redirectEntry()
    {
        // The captions are fixed here, so both keys act whatever question came before.
        d_.question("Przekieruj to połączenie na numer: " + bold(in_.redirectNumber) + "_", "Z książki",
                    "Anuluj");
        d_.out.leftKeyEnabled = true;
        d_.out.rightKeyEnabled = true;
    }

    DisplayDraw& d_;
    const DisplayInput& in_;
};

}  // namespace

bool overCityLine(std::string_view number)
{
    return !(number.size() == 2 && telephony::isInternalNumber(telephony::leadingNumber(number)));
}

int DisplayFrame::rowAt(int x, int y) const
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string DisplayFrame::plainText() const
{
    std::string out;
    for (const TextBlock& b : texts) {
        if (b.runs.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        out += b.plainText();
    }
    return out;
}

DisplayFrame DisplayBuilder::build(const DisplayInput& in) const
{
    DisplayFrame out;
    // What the last question allowed; some modes decide for themselves below.
    out.leftKeyEnabled = !in.leftLabel.empty();
    out.rightKeyEnabled = !in.rightLabel.empty();
    DisplayDraw d(measurer_, names_, in, out);
    if (in.synchronising) {
        d.text(kDisplay,
               "Trwa synchronizacja z centralą " + std::to_string(in.syncPercent) + "%\r\nProszę czekać...");
    } else if (!in.hoverText.empty()) {
        d.text(kDisplay, in.hoverText);
    } else if (!in.connectionStatus.empty()) {
        d.text(kDisplay, in.connectionStatus);
    } else if (in.noRights) {
        d.text(kDisplay, common::NoPermissionNotice::kText);
    } else {
        Modes(d).draw();
    }
    return out;
}

}  // namespace app
