#include "app/DisplayCursor.h"

#include <optional>

#include "common/Utf8.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"

namespace app {

namespace {

// The numbers of a contact as the display lists them: up to the first empty slot.
int leadingNumbers(const data::Kontakt& c)
{
    int n = 0;
    while (n < static_cast<int>(c.numbers.size()) && !c.numbers[static_cast<std::size_t>(n)].number.empty()) {
        ++n;
    }
    return n;
}

}  // namespace

data::HistoriaRozmow* DisplayCursor::callList(std::int32_t m) const
{
    switch (m) {
        case mode::DialledList:
            return &lists_.dialled;
        case mode::MissedList:
            return &lists_.missed;
        case mode::ReceivedList:
            return &lists_.received;
        default:
            return nullptr;
    }
}

void DisplayCursor::showCallList(std::int32_t m)
{
    if (data::HistoriaRozmow* list = callList(m)) {
        list->resetSelection();
        modes_.SetMode(m);
    }
}

void DisplayCursor::showBook()
{
    bookFilter_.clear();
    {
        const auto lock = lists_.book.hold();
        lists_.book.showAll();
        lists_.book.resetSelection();
    }
    modes_.SetMode(mode::ContactSearch);
}

void DisplayCursor::showContactNumbers()
{
    contactNumberRow_ = 0;
    modes_.SetMode(mode::ContactNumbers);
}

int DisplayCursor::contactNumbers() const
{
    const auto lock = lists_.book.hold();
    const std::optional<data::Kontakt> c = lists_.book.viewEntry(lists_.book.selectedRow());
    return c ? leadingNumbers(*c) : 0;
}

void DisplayCursor::selectRow(std::int32_t m, DisplayRow row)
{
    if (!row.valid()) {
        return;
    }
    if (data::HistoriaRozmow* list = callList(m)) {
        if (row.item < list->count()) {
            list->entryFromNewest(row.item);
            list->setCursorRow(row.index);
        }
    } else if (m == mode::ContactSearch) {
        const auto lock = lists_.book.hold();
        if (row.item < lists_.book.viewCount()) {
            lists_.book.entryAt(row.item);
            lists_.book.setCursorRow(row.index);
        }
    } else if (m == mode::ContactNumbers) {
        if (row.item < contactNumbers()) {
            contactNumberRow_ = row.item;
        }
    } else {
        return;
    }
    modes_.changed();
}

void DisplayCursor::move(std::int32_t m, bool up)
{
    if (data::HistoriaRozmow* list = callList(m)) {
        up ? list->moveUp() : list->moveDown();
    } else if (m == mode::ContactSearch) {
        up ? lists_.book.moveUp() : lists_.book.moveDown();
    } else if (m == mode::ContactNumbers) {
        const int count = contactNumbers();
        if (up && contactNumberRow_ > 0) {
            --contactNumberRow_;
        } else if (!up && contactNumberRow_ + 1 < count) {
            ++contactNumberRow_;
        }
    } else {
        return;
    }
    modes_.changed();
}

std::string DisplayCursor::currentNumber(std::int32_t m) const
{
    if (data::HistoriaRozmow* list = callList(m)) {
        const std::optional<data::Rozmowa> entry = list->entryFromNewest(-1);
        return entry ? entry->number : std::string();
    }
    if (m != mode::ContactSearch && m != mode::ContactNumbers) {
        return {};
    }
    const auto lock = lists_.book.hold();
    const std::optional<data::Kontakt> c = lists_.book.viewEntry(lists_.book.selectedRow());
    if (!c) {
        return {};
    }
    const int slot = m == mode::ContactNumbers ? contactNumberRow_ : 0;
    return slot < leadingNumbers(*c) ? c->numbers[static_cast<std::size_t>(slot)].number : std::string();
}

bool DisplayCursor::severalNumbers() const
{
    return contactNumbers() > 1;
}

void DisplayCursor::addToFilter(std::string_view character)
{
    if (common::utf8::charCount(bookFilter_) >= kMaxFilter) {
        return;
    }
    bookFilter_ += character;
    lists_.book.filter(bookFilter_);
    modes_.changed();
}

void DisplayCursor::eraseFromFilter()
{
    if (bookFilter_.empty()) {
        return;
    }
    bookFilter_.resize(common::utf8::truncate(bookFilter_, common::utf8::charCount(bookFilter_) - 1).size());
    lists_.book.filter(bookFilter_);
    modes_.changed();
}

}  // namespace app
