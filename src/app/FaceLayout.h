#pragma once
// The fixed geometry of the phone face: the 82 elements with their places and pictures, the
// 121 picture slots and their files, the four backgrounds and the text rectangles. Pictures
// are free to have any size; everything here is in face pixels (the normal-density scale).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// Left, top, right, bottom; right and bottom lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kElementCount = 82;
inline constexpr int kPictureSlots = 121;
inline constexpr int kMemoRows = 12;
inline constexpr int kMemoButtons = 24;
// How far the extended face moves the right-hand things.
inline constexpr int kExtendedShift = 169;

// Element indexes.
namespace element {
inline constexpr int Minimize = 0;
inline constexpr int Close = 1;
inline constexpr int LeftSoftKey = 2;
inline constexpr int RightSoftKey = 3;
inline constexpr int FirstLamp = 4;  // M1..M4: 4..7
inline constexpr int Rocker = 8;
inline constexpr int GreenKey = 9;
inline constexpr int RedKey = 10;
inline constexpr int FirstKey = 11;  // 1, 2, 3, R, 4, 5, 6, redirect, 7, 8, 9, book, *, 0, #, arrows
inline constexpr int RedialKey = 14;
inline constexpr int HideNumberKey = 18;  // drawn with the redirect picture
inline constexpr int BookKey = 22;
inline constexpr int LastKey = 26;
inline constexpr int CallListsKey = 26;
inline constexpr int FirstMemo = 27;          // button 1's key; 28 its label strip; and so on
inline constexpr int FirstExtendedMemo = 51;  // button 13
inline constexpr int LastMemo = 74;
inline constexpr int RingLed = 75;
inline constexpr int TemporaryRedirect = 76;
inline constexpr int PermanentRedirect = 77;
inline constexpr int HiddenNumber = 78;
inline constexpr int DoNotDisturb = 79;
inline constexpr int Queue = 80;
inline constexpr int Conference = 81;
}  // namespace element

// Picture slots that are not in a regular series.
namespace slot {
inline constexpr int FirstLamp = 5;  // + 3 * line + colour
inline constexpr int RockerLowerPressed = 82;
inline constexpr int RingLed = 83;
inline constexpr int FirstTemporaryRedirect = 84;  // extension 10
inline constexpr int FirstPermanentRedirect = 100;
inline constexpr int HiddenNumber = 116;
inline constexpr int DoNotDisturb = 117;
inline constexpr int Queue = 118;
inline constexpr int Conference = 119;
}  // namespace slot

enum class Background { Main, MainPickUp, Extended, ExtendedPickUp };
inline constexpr std::array<Background, 4> kBackgrounds = {Background::Main, Background::MainPickUp,
                                                           Background::Extended, Background::ExtendedPickUp};
Background backgroundFor(bool extended, bool handsetLifted);

// File names below the pictures folder.
std::string_view backgroundFile(Background b);
// "" for the slot that stays empty (120) and anything outside 0..120.
std::string slotFile(int slot);

// What an element shows while the pointer is over it or the button is held on it. The rocker
// is pressed on its upper or lower half.
enum class Look : std::uint8_t { Normal, Hover, Pressed, PressedLower };
// The rocker's upper part, from its top: a press there is "up", below it "down".
inline constexpr int kRockerUpperHeight = 30;
inline bool rockerUpper(int yInElement)
{
    return yInElement <= kRockerUpperHeight;
}

struct Place {
    int x = 0;
    int y = 0;
};
Place elementPlace(int element, bool extended);
// The picture an element shows in a look; -1 for elements whose picture does not follow the
// look (lamps, LED, icons), which the frame decides.
int lookSlot(int element, Look look);
// The element of a programmable button's key (either element of the pair, 27..74), else -1.
int memoKeyElement(int element);
// Programmable button 1..24 of an element, else 0.
int memoButton(int element);
bool isMemoStrip(int element);
// The character a key of the keypad types ('0'..'9', '*', '#'); 0 for every other element.
char keyCharacter(int element);

// Text rectangles.
namespace rect {
Rect statusLine(bool extended);
Rect serviceLine(bool extended);
Rect lineFallback(bool extended);
inline constexpr Rect display{223, 68, 411, 162};
inline constexpr Rect displayOpaque{220, 68, 411, 163};
inline constexpr int waitingCallsTop = 102;
// Label of programmable button 1..24.
Rect memoLabel(int button);
}  // namespace rect

// Text sizes in pixels ("calibri" 9, 10 and 11 points at the face's scale).
inline constexpr int kSmallPx = 12;
inline constexpr int kTextPx = 13;
inline constexpr int kLinePx = 15;

}  // namespace app
