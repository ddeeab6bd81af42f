#pragma once
// What the face's display shows: for the current state, the texts with their styles and
// places, the selection frames, the rows the pointer can pick, and whether each soft key can
// be pressed. The painter draws the result and decides nothing.
#include <cstddef>
#include <vector>

#include "app/DisplayInput.h"
#include "app/FaceLayout.h"
#include "app/StyledText.h"
#include "app/TextMeasurer.h"
#include "telephony/CallerDirectory.h"

namespace app {

// Display modes that only the drawing knows: no operation selects them (the others are in
// DisplayModes.h).
namespace mode {
inline constexpr int StatusText = 1;
inline constexpr int Blank = 17;
}  // namespace mode

struct DisplayFrame {
    std::vector<TextBlock> texts;
    std::vector<Rect> frames;  // 1-pixel frames around the selection
    // Rows the pointer can pick (at most kMaxRows), and what each stands for: a call list
    // entry by its place from the newest, a phone book view row, a contact's number slot, or
    // the waiting call (1 the second call, 2 the third).
    std::vector<Rect> rows;
    std::vector<int> rowItems;
    bool leftKeyEnabled = false;
    bool rightKeyEnabled = false;
    friend bool operator==(const DisplayFrame&, const DisplayFrame&) = default;

    // The row under a point, -1 when none.
    int rowAt(int x, int y) const;
    // Every text of the display, line by line (tests and screen readers).
    std::string plainText() const;
};

// A call list's number that the phone book does not name: the list offers "Dodaj kontakt".
bool offersNewContact(const telephony::CallerDirectory& names, const std::string& number);

class DisplayBuilder {
public:
    static constexpr std::size_t kMaxRows = 10;

    DisplayBuilder(const TextMeasurer& measurer, const telephony::CallerDirectory& names)
        : measurer_(measurer), names_(names)
    {
    }

    DisplayFrame build(const DisplayInput& in) const;

private:
    const TextMeasurer& measurer_;
    const telephony::CallerDirectory& names_;
};

}  // namespace app
