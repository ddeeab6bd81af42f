#pragma once
// The lists the display shows and the user's place in them: the three call lists, the phone
// book searched by the letters typed on the display, and the numbers of one contact. Keys,
// clicks on rows and double clicks move through them here; the display draws what they hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/DisplayModes.h"

namespace data {
class HistoriaRozmow;
class KsiazkaTel;
}  // namespace data

namespace app {

// The data objects behind the display's lists.
struct PhoneLists {
    data::KsiazkaTel& book;
    data::HistoriaRozmow& missed;
    data::HistoriaRozmow& received;
    data::HistoriaRozmow& dialled;
};

// A row of the display under the pointer: its place on the display (0 = the top row shown)
// and what it stands for (a call list entry from the newest, a phone book view row, a
// contact's number slot, or the waiting call 1 or 2). -1: no row.
struct DisplayRow {
    int index = -1;
    int item = -1;
    bool valid() const { return index >= 0 && item >= 0; }
};

class DisplayCursor {
public:
    // The search text is cut where the phone book cuts its filter.
    static constexpr std::size_t kMaxFilter = 99;

    DisplayCursor(PhoneLists lists, DisplayModes& modes) : lists_(lists), modes_(modes) {}

    // A call list (mode 5, 23 or 25) from its newest entry.
    void showCallList(std::int32_t m);
    // The phone book on the display (mode 4): every contact, no search text, the first one
    // selected.
    void showBook();
    // The numbers of the selected contact (mode 24), the first one selected.
    void showContactNumbers();

    // The row under the pointer becomes the current one (list modes, mode 24).
    void selectRow(std::int32_t m, DisplayRow row);
    // The rocker or an arrow key in a list mode: one row up or down.
    void move(std::int32_t m, bool up);

    // The number of the current row in modes 4, 5, 23, 24 and 25; "" when the row has none.
    // In mode 4 that is the contact's only number.
    std::string currentNumber(std::int32_t m) const;
    // The selected contact has more than one number to choose from.
    bool severalNumbers() const;

    // The search text typed in mode 4.
    void addToFilter(std::string_view character);
    void eraseFromFilter();
    const std::string& bookFilter() const { return bookFilter_; }
    // The selected number of the contact shown in mode 24.
    int contactNumberRow() const { return contactNumberRow_; }

private:
    data::HistoriaRozmow* callList(std::int32_t m) const;
    int contactNumbers() const;

    PhoneLists lists_;
    DisplayModes& modes_;
    std::string bookFilter_;
    int contactNumberRow_ = 0;
};

}  // namespace app
