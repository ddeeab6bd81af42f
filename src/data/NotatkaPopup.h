#pragma once
// The popup note beside the phone: whose notes it shows for a number, and how large it is and
// where it stands. The window measures its texts with the real font and draws; everything else
// is decided here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class KsiazkaTel;
class Notatki;
struct Kontakt;

struct NotePopupTexts {
    std::string title;  // "First Last, Company"
    std::string localNote;
    std::string globalNote;
    friend bool operator==(const NotePopupTexts&, const NotePopupTexts&) = default;
};

// The title of a contact's popup: first name, a blank when both names are there, last name,
// then ", " and the company when there is one and something stands before it.
std::string notePopupTitle(const Kontakt& contact);

// The popup for a caller or callee: the contact caller identification finds for `number`
// (the whole book, numbers compared also in their normal form), when it has a local or a
// global note. A number of one or two characters counts as an extension only when it is one.
std::optional<NotePopupTexts> notePopupFor(const KsiazkaTel& book, const Notatki& notes,
                                           std::string_view number);

struct PopupRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    friend bool operator==(const PopupRect&, const PopupRect&) = default;
};

struct PopupSize {
    int width = 0;
    int height = 0;
};

// Measures with the popup's font: one line, in bold or not, and a text word-wrapped in a box
// of the given width.
class NoteMeasurer {
public:
    virtual ~NoteMeasurer() = default;
    virtual PopupSize line(std::string_view text, bool bold) const = 0;
    virtual PopupSize wrapped(std::string_view text, int width) const = 0;
};

struct NotePopupLayout {
    static constexpr int kWrapWidth = 450;
    static constexpr std::string_view kLocalHeading = "Notatka lokalna";
    static constexpr std::string_view kGlobalHeading = "Notatka globalna";
    // The close mark: a 10 x 10 square 15 pixels from the right edge, 5 from the top.
    static constexpr int kCloseSize = 10;
    static constexpr int kCloseRight = 15;
    static constexpr int kCloseTop = 5;

    int width = 0;
    int height = 0;

    // The popup's size for its texts.
    static NotePopupLayout measure(const NotePopupTexts& texts, const NoteMeasurer& measurer);
    // Where it stands: its left edge 80 pixels into the phone from the phone's left edge
    // minus its own width, its top at the phone's top; then moved wholly into the screen area
    // of the phone (the one holding the phone's centre, else the first), so that a phone at a
    // screen's edge never pushes it off the screen.
    PopupRect place(const PopupRect& phone, const std::vector<PopupRect>& screens) const;
    // A press at (x, y) in the popup hits the close mark.
    bool onCloseMark(int x, int y) const;
};

}  // namespace data
