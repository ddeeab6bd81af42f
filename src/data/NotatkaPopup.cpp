#include "data/NotatkaPopup.h"

#include <algorithm>

#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"

namespace data {

std::string notePopupTitle(const Kontakt& c)
{
    std::string title = joinNames(c.firstName, c.lastName);
    if (!c.company.empty() && !title.empty()) {
        title += ", ";
    }
    if (!c.company.empty()) {
        title += c.company;
    }
    return title;
}

std::optional<NotePopupTexts> notePopupFor(const KsiazkaTel& book, const Notatki& notes,
                                           std::string_view number)
{
    // An extension has two digits; anything else came over a city line, where the book's
    // short slots must not match.
    const bool cityCall = !(number.size() == 2 && isInternalNumber(number));
    const std::optional<NumberMatch> match = book.identify(number, cityCall);
    if (!match) {
        return std::nullopt;
    }
    const Kontakt& c = match->contact;
    NotePopupTexts texts;
    texts.title = notePopupTitle(c);
    if (const auto local = notes.find(c.localId, c.globalId, false)) {
        texts.localNote = local->text;
    }
    if (c.isGlobal()) {
        if (const auto global = notes.find(0, c.globalId, true)) {
            texts.globalNote = global->text;
        }
    }
    if (texts.localNote.empty() && texts.globalNote.empty()) {
        return std::nullopt;
    }
    return texts;
}

NotePopupLayout NotePopupLayout::measure(const NotePopupTexts& texts, const NoteMeasurer& m)
{
    int w = 0;
    int h = 0;
    if (!texts.title.empty()) {
        const PopupSize title = m.line(texts.title, true);
        w = title.width;
        h = title.height + 10;
    }
    for (const std::string* note : {&texts.localNote, &texts.globalNote}) {
        if (note->empty()) {
            continue;
        }
        const PopupSize s = m.wrapped(*note, kWrapWidth);
        w = std::max(w, s.width);
        // The heading above each note: 5 pixels down, its line, 15 pixels to the note.
        h += s.height + 20;
    }
    const int heading = m.line(kGlobalHeading, true).width;
    NotePopupLayout layout;
    layout.width = std::max(w + 30, heading + 30) + 8;
    // The frame's margins (4 pixels on each side) below the last note.
    layout.height = h + 8;
    return layout;
}

PopupRect NotePopupLayout::place(const PopupRect& phone, const std::vector<PopupRect>& screens) const
{
    PopupRect r{phone.x - width + 80, phone.y, width, height};
    if (screens.empty()) {
        return r;
    }
    const int cx = phone.x + phone.width / 2;
    const int cy = phone.y + phone.height / 2;
    const auto holds = [&](const PopupRect& s) {
        return cx >= s.x && cx < s.right() && cy >= s.y && cy < s.bottom();
    };
    const auto it = std::find_if(screens.begin(), screens.end(), holds);
    const PopupRect& area = it != screens.end() ? *it : screens.front();
    // Right and bottom first, so that a popup larger than the area keeps its top-left corner.
    r.x = std::max(std::min(r.x, area.right() - r.width), area.x);
    r.y = std::max(std::min(r.y, area.bottom() - r.height), area.y);
    return r;
}

bool NotePopupLayout::onCloseMark(int x, int y) const
{
    const int left = width - kCloseRight;
    return x >= left && x < left + kCloseSize && y >= kCloseTop && y < kCloseTop + kCloseSize;
}

}  // namespace data
