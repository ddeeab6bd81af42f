#pragma once
// Type-ahead in a contact grid: letters typed in quick succession search the view by last
// name (first name when the view is sorted by first name). The text starts afresh after three
// seconds without a key, or when the selection moved since the last key.
#include <cstddef>
#include <string>

#include "platform/Clock.h"

namespace data {

class KsiazkaWidok;

class TypeAhead {
public:
    static constexpr std::size_t kMaxChars = 30;
    static constexpr std::uint32_t kTimeoutMs = 3000;  // TimerSzukaj
    static constexpr char32_t kBackspace = 0x08;

    explicit TypeAhead(const platform::Clock& clock) : clock_(clock) {}

    // A key typed in the grid with `selectedRow` selected: the row to select, or -1 when
    // nothing matches (the selection stays).
    int key(char32_t ch, int selectedRow, const KsiazkaWidok& view, int sortMode);
    const std::string& text() const { return text_; }
    void reset();

private:
    const platform::Clock& clock_;
    std::string text_;
    int lastRow_ = -1;
    platform::Tick lastKey_ = 0;
};

}  // namespace data
