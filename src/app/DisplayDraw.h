#pragma once
// The display builder's working state for one frame: the input, the result being filled, and
// the small layout steps that the modes share. Used by DisplayBuilder.cpp and DisplayLists.cpp.
#include <string>
#include <string_view>

#include "app/DisplayBuilder.h"

namespace app {

class DisplayDraw {
public:
    DisplayDraw(const TextMeasurer& measurer, const telephony::CallerDirectory& directory,
                const DisplayInput& input, DisplayFrame& frame)
        : m(measurer), names(directory), in(input), out(frame), line(measurer.lineHeight(kTextPx))
    {
    }

    // Word-wrapped (styled) text from the rectangle's top; returns its height.
    int text(const Rect& r, std::string_view t, int px = kTextPx);
    // One line without wrapping from the rectangle's top (styled).
    void oneLine(const Rect& r, std::string_view t);
    // The question layout: the message above, the captions on the freed bottom line.
    void question(std::string_view message, std::string_view left, std::string_view right, int px = kTextPx);
    // The soft-key captions on the display's bottom line.
    void captions(std::string_view left, std::string_view right);
    void row(const Rect& r, int item);
    void selection(const Rect& r) { out.frames.push_back(r); }
    bool rowsFull() const { return out.rows.size() >= DisplayBuilder::kMaxRows; }

    // "First Last (label), Company" of the contact owning `number`, or the number itself.
    std::string party(const std::string& number, bool overCity, bool withLabel) const;

    // Call lists, the phone book list, one contact's numbers, the call in progress.
    void callList(const data::HistoriaRozmow* list, std::string_view title, std::string_view emptyText);
    void bookList();
    void contactNumbers();
    void inCall();

    const TextMeasurer& m;
    const telephony::CallerDirectory& names;
    const DisplayInput& in;
    DisplayFrame& out;
    const int line;  // height of one line of display text
};

// A number reached over a city line: anything that is not a two-digit extension.
bool overCityLine(std::string_view number);
// Text from outside in bold markup.
std::string bold(std::string_view text);

}  // namespace app
