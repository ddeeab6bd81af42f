// The display's lists (call lists, the phone book, one contact's numbers, the waiting calls)
// and the layout steps every mode shares.
#include <algorithm>

#include "app/DisplayDraw.h"
#include "common/Globals.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"

namespace app {

namespace {

constexpr Rect kDisplay = rect::display;
constexpr int kSearchTextTop = 145;

std::string contactText(const data::Kontakt& c)
{
    return telephony::contactName({c.firstName, c.lastName, c.company, {}}, false);
}

}  // namespace

bool offersNewContact(const telephony::CallerDirectory& names, const std::string& number)
{
    if (number.empty()) {
        return false;
    }
    const std::optional<telephony::CallerId> c = names.lookup(number, overCityLine(number));
    return !c || (c->firstName.empty() && c->lastName.empty());
}

std::string bold(std::string_view text)
{
    return "\f1b" + plainForMarkup(text) + "\f0b";
}

int DisplayDraw::text(const Rect& r, std::string_view t, int px)
{
    out.texts.push_back(layoutText(m, r, t, {px, true, true}));
    return out.texts.back().height;
}

void DisplayDraw::oneLine(const Rect& r, std::string_view t)
{
    out.texts.push_back(layoutText(m, r, t, {kTextPx, false, true}));
}

void DisplayDraw::question(std::string_view message, std::string_view left, std::string_view right, int px)
{
    text({kDisplay.left, kDisplay.top, kDisplay.right, kDisplay.bottom - line}, message, px);
    captions(left, right);
}

void DisplayDraw::captions(std::string_view left, std::string_view right)
{
    const int top = kDisplay.bottom - line;
    const int mid = kDisplay.left + (kDisplay.right - kDisplay.left) / 2;
    if (!left.empty()) {
        out.texts.push_back(
            layoutLine(m, {kDisplay.left, top, mid - 8, kDisplay.bottom}, left, kSmallPx, Align::Centre));
    }
    if (!right.empty()) {
        out.texts.push_back(
            layoutLine(m, {mid + 8, top, kDisplay.right, kDisplay.bottom}, right, kSmallPx, Align::Centre));
    }
}

void DisplayDraw::row(const Rect& r, int item)
{
    if (!rowsFull()) {
        out.rows.push_back(r);
        out.rowItems.push_back(item);
    }
}

std::string DisplayDraw::party(const std::string& number, bool overCity, bool withLabel) const
{
    return telephony::partyText(names, number, overCity, withLabel);
}

void DisplayDraw::callList(const data::HistoriaRozmow* list, std::string_view title,
                           std::string_view emptyText)
{
    if (list == nullptr || list->count() == 0) {
        // The right soft key keeps what the last question gave it.
        text(kDisplay, emptyText);
        return;
    }
    oneLine({kDisplay.left, kDisplay.top, kDisplay.right, kDisplay.top + line}, bold(title));
    const std::vector<data::Rozmowa>& entries = list->entries();
    const int count = list->count();
    const int selected = list->selectedIndex();
    const auto fromNewest = [&](int i) -> const data::Rozmowa& {
        return entries[static_cast<std::size_t>(count - 1 - i)];
    };
    int y = kDisplay.top + line;
    const int limit = kDisplay.bottom - line;  // the bottom line stays free
    for (int i = std::max(0, selected - list->cursorRow()); i < count && y + 2 * line <= limit && !rowsFull();
         ++i) {
        const data::Rozmowa& call = fromNewest(i);
        oneLine({kDisplay.left, y, kDisplay.right, y + line},
                bold(common::formatCallTime(call.time, in.today)));
        const std::string who = call.number.empty() ? std::string("numer nieznany")
                                                    : party(call.number, overCityLine(call.number), true);
        oneLine({kDisplay.left, y + line, kDisplay.right, y + 2 * line}, plainForMarkup(who));
        row({kDisplay.left, y, kDisplay.right, y + 2 * line}, i);
        if (i == selected) {
            selection({kDisplay.left - 1, y, kDisplay.right + 1, y + 2 * line});
        }
        y += 2 * line;
    }
    // A number the phone book does not name can be added to it from here.
    const bool offer = selected >= 0 && selected < count && !in.selectingNumber &&
                       offersNewContact(names, fromNewest(selected).number);
    out.rightKeyEnabled = offer;
    if (offer) {
        captions("", "Dodaj kontakt");
    }
}

void DisplayDraw::bookList()
{
    oneLine({kDisplay.left, kDisplay.top, kDisplay.right, kDisplay.top + line}, bold("Kontakty"));
    int y = kDisplay.top + line;
    if (in.book != nullptr) {
        // The global phone book's worker may change the book meanwhile.
        const auto lock = in.book->hold();
        const int count = in.book->viewCount();
        if (count == 0) {
            const bool searching = in.book->hasFilter() || !in.bookFilter.empty();
            text({kDisplay.left, y, kDisplay.right, kSearchTextTop},
                 searching ? "Brak pasującyh kontaktów" : "Książka numerów jest pusta");
        }
        const int selected = in.book->selectedRow();
        for (int r = std::max(0, selected - in.book->cursorRow());
             r < count && y + line <= kSearchTextTop && !rowsFull(); ++r) {
            const std::optional<data::Kontakt> c = in.book->viewEntry(r);
            oneLine({kDisplay.left, y, kDisplay.right, y + line}, plainForMarkup(c ? contactText(*c) : ""));
            row({kDisplay.left, y, kDisplay.right, y + line}, r);
            if (r == selected) {
                selection({kDisplay.left - 1, y, kDisplay.right + 1, y + line});
            }
            y += line;
        }
    }
    oneLine({kDisplay.left, kSearchTextTop, kDisplay.right, kDisplay.bottom},
            plainForMarkup(in.bookFilter) + "_");
}

void DisplayDraw::contactNumbers()
{
    std::optional<data::Kontakt> contact;
    if (in.book != nullptr) {
        const auto lock = in.book->hold();
        contact = in.book->viewEntry(in.book->selectedRow());
    }
    const int header = text(kDisplay, "Połącz z " + bold(contact ? contactText(*contact) : ""));
    if (!contact) {
        return;
    }
    // Numbers up to the first empty slot, as the lookups count them.
    int count = 0;
    while (count < static_cast<int>(contact->numbers.size()) &&
           !contact->numbers[static_cast<std::size_t>(count)].number.empty()) {
        ++count;
    }
    if (count == 0) {
        return;
    }
    int y = kDisplay.top + header;
    const int selected = std::clamp(in.contactNumberRow, 0, count - 1);
    // A contact may have more numbers than the display holds: keep the selected one in view.
    const int fit = std::max(1, (kDisplay.bottom - y) / line);
    for (int k = selected >= fit ? selected - fit + 1 : 0;
         k < count && y + line <= kDisplay.bottom && !rowsFull(); ++k) {
        const data::Numer& n = contact->numbers[static_cast<std::size_t>(k)];
        std::string t = n.number;
        if (!n.description.empty()) {
            t += " - " + n.description;
        }
        oneLine({kDisplay.left, y, kDisplay.right, y + line}, plainForMarkup(t));
        row({kDisplay.left, y, kDisplay.right, y + line}, k);
        if (k == selected) {
            selection({kDisplay.left - 1, y, kDisplay.right + 1, y + line});
        }
        y += line;
    }
}

void DisplayDraw::inCall()
{
    const std::string& n = in.connectedNumber;
    std::string who;
    if (n == "*") {
        who = "(numer ukryty)";
    } else if (n == "0") {
        who = "nieznany numer miejski";
    } else if (n.empty()) {
        who = "...";
    } else {
        who = party(n, in.partyOverCityLine, true);
    }
    const bool anyWaiting = in.waiting[0].present || in.waiting[1].present;
    // A long name must not run into the waiting calls.
    text({kDisplay.left, kDisplay.top, kDisplay.right, anyWaiting ? rect::waitingCallsTop : kDisplay.bottom},
         "Rozmowa z " + bold(who));
    int y = rect::waitingCallsTop;
    for (int k = 0; k < 2; ++k) {
        const WaitingCallRow& w = in.waiting[static_cast<std::size_t>(k)];
        if (!w.present) {
            continue;
        }
        std::string t = "  \f1bPołączenie " + std::to_string(k + 2) + "\f0b - oczekuje";
        if (w.offline) {
            t += " \f1ioffline\f0i";
        }
        const Rect r{kDisplay.left, y, kDisplay.right, y + line};
        oneLine({r.left, r.top, r.right, kDisplay.bottom}, t);
        row(r, k + 1);
        if (in.waitingSelection == k + 1) {
            selection(r.grown(1));
        }
        y += line + 2;
    }
    const int s = in.waitingSelection;
    const bool selected = (s == 1 || s == 2) && in.waiting[static_cast<std::size_t>(s - 1)].present;
    const bool online = selected && !in.waiting[static_cast<std::size_t>(s - 1)].offline;
    out.leftKeyEnabled = online;
    out.rightKeyEnabled = selected;
    if (selected) {
        captions(online ? "Zamień" : "", "Rozłącz");
    }
}

}  // namespace app
