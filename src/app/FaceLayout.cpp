#include "app/FaceLayout.h"

namespace app {

namespace {

// Keys in slot order from slot 23, three pictures each (normal, hover, pressed).
constexpr std::array<std::string_view, 17> kKeyNames = {"c",    "1",        "2",        "3",    "r",     "4",
                                                        "5",    "6",        "redirect", "7",    "8",     "9",
                                                        "book", "asterisk", "0",        "hash", "arrows"};
constexpr int kFirstKeySlot = 23;
constexpr int kFirstDigitKeySlot = 26;  // key 1
constexpr std::array<std::string_view, 3> kLookSuffix = {"", "_over", "_down"};
constexpr std::array<std::string_view, 3> kLampColours = {"gray", "green", "red"};

constexpr std::array<Place, element::FirstMemo> kPlaces = {{
    {551, 21},  {586, 21},                           // minimise, close
    {234, 164}, {342, 164},                          // soft keys
    {217, 176}, {256, 176}, {327, 176}, {376, 176},  // lamps
    {285, 174}, {217, 205}, {327, 205},              // rocker, green, red
    {216, 248}, {264, 248}, {312, 248}, {365, 248},  // 1 2 3 R
    {216, 277}, {264, 277}, {312, 277}, {365, 277},  // 4 5 6 redirect
    {216, 305}, {264, 305}, {312, 305}, {365, 305},  // 7 8 9 book
    {216, 334}, {264, 334}, {312, 334}, {365, 334},  // * 0 # arrows
}};

constexpr std::array<Place, 7> kStatusPlaces = {{
    {93, 0},
    {210, 42},
    {210, 42},
    {244, 42},
    {261, 42},
    {292, 42},
    {311, 42},
}};

// The three pictures of one series in a look; Look::PressedLower is the pressed look.
int inSeries(int first, Look look)
{
    const int offset = look == Look::Normal ? 0 : (look == Look::Hover ? 1 : 2);
    return first + offset;
}

std::string withLooks(std::string_view stem, int look)
{
    return std::string(stem) + std::string(kLookSuffix[static_cast<std::size_t>(look)]) + ".bmp";
}

}  // namespace

Background backgroundFor(bool extended, bool handsetLifted)
{
    if (extended) {
        return handsetLifted ? Background::ExtendedPickUp : Background::Extended;
    }
    return handsetLifted ? Background::MainPickUp : Background::Main;
}

std::string_view backgroundFile(Background b)
{
    switch (b) {
        case Background::Main:
            return "main.bmp";
        case Background::MainPickUp:
            return "main_pick_up.bmp";
        case Background::Extended:
            return "main_ext.bmp";
        case Background::ExtendedPickUp:
            return "main_ext_pick_up.bmp";
    }
    return "main.bmp";
}

std::string slotFile(int slot)
{
    if (slot == 0) {
        return "minimize.bmp";
    }
    if (slot == 1) {
        return "close.bmp";
    }
    if (slot >= 2 && slot <= 4) {
        return withLooks("screen_btn", slot - 2);
    }
    if (slot >= slot::FirstLamp && slot < slot::FirstLamp + 12) {
        const int i = slot - slot::FirstLamp;
        return "m" + std::to_string(i / 3 + 1) + "_" +
               std::string(kLampColours[static_cast<std::size_t>(i % 3)]) + ".bmp";
    }
    if (slot >= 17 && slot <= 19) {
        return slot == 19 ? "key_updown_top_down.bmp" : withLooks("key_updown", slot - 17);
    }
    if (slot == slot::RockerLowerPressed) {
        return "key_updown_bottom_down.bmp";
    }
    if (slot >= 20 && slot <= 22) {
        return withLooks("key_ok", slot - 20);
    }
    if (slot >= kFirstKeySlot && slot < kFirstKeySlot + 3 * static_cast<int>(kKeyNames.size())) {
        const int i = slot - kFirstKeySlot;
        return withLooks("key_" + std::string(kKeyNames[static_cast<std::size_t>(i / 3)]), i % 3);
    }
    if (slot >= 74 && slot <= 81) {
        const std::string stem = slot < 78 ? "mem1" : "mem2";
        const int i = (slot - 74) % 4;
        return i == 3 ? stem + "_desc.bmp" : withLooks(stem + "_button", i);
    }
    if (slot == slot::RingLed) {
        return "ring_led.bmp";
    }
    if (slot >= slot::FirstTemporaryRedirect && slot < slot::FirstTemporaryRedirect + 16) {
        return "icon_redirect_" + std::to_string(slot - slot::FirstTemporaryRedirect + 10) + ".bmp";
    }
    if (slot >= slot::FirstPermanentRedirect && slot < slot::FirstPermanentRedirect + 16) {
        return "icon_redirect_permanent_" + std::to_string(slot - slot::FirstPermanentRedirect + 10) + ".bmp";
    }
    switch (slot) {
        case slot::HiddenNumber:
            return "icon_ukrywanie_numeru.bmp";
        case slot::DoNotDisturb:
            return "icon_dnd.bmp";
        case slot::Queue:
            return "icon_w_kolejce.bmp";
        case slot::Conference:
            return "icon_konf.bmp";
        default:
            return "";
    }
}

Place elementPlace(int e, bool extended)
{
    if (extended && (e == element::Minimize || e == element::Close)) {
        return e == element::Minimize ? Place{720, 21} : Place{755, 21};
    }
    if (e >= 0 && e < element::FirstMemo) {
        return kPlaces[static_cast<std::size_t>(e)];
    }
    if (e >= element::FirstMemo && e <= element::LastMemo) {
        const int second = e >= element::FirstExtendedMemo ? 1 : 0;
        const int i = e - (second != 0 ? element::FirstExtendedMemo : element::FirstMemo);
        const int row = i / 2;
        const bool strip = (i % 2) == 1;
        const int x = (strip ? 468 : 424) + second * 168;
        return {x, 66 + 25 * row};
    }
    if (e >= element::RingLed && e <= element::Conference) {
        return kStatusPlaces[static_cast<std::size_t>(e - element::RingLed)];
    }
    return {};
}

int memoButton(int e)
{
    if (e < element::FirstMemo || e > element::LastMemo) {
        return 0;
    }
    return (e - element::FirstMemo) / 2 + 1;
}

bool isMemoStrip(int e)
{
    return memoButton(e) != 0 && ((e - element::FirstMemo) % 2) == 1;
}

int memoKeyElement(int e)
{
    const int button = memoButton(e);
    return button == 0 ? -1 : element::FirstMemo + 2 * (button - 1);
}

int lookSlot(int e, Look look)
{
    switch (e) {
        case element::Minimize:
            return 0;
        case element::Close:
            return 1;
        case element::LeftSoftKey:
        case element::RightSoftKey:
            return inSeries(2, look);
        case element::Rocker:
            return look == Look::PressedLower ? slot::RockerLowerPressed : inSeries(17, look);
        case element::GreenKey:
            return inSeries(20, look);
        case element::RedKey:
            return inSeries(kFirstKeySlot, look);
        default:
            break;
    }
    if (e >= element::FirstKey && e <= element::LastKey) {
        return inSeries(kFirstDigitKeySlot + 3 * (e - element::FirstKey), look);
    }
    if (const int button = memoButton(e); button != 0) {
        // Rows alternate between the two button styles, in both columns.
        const int first = (((button - 1) % kMemoRows) % 2 == 0) ? 74 : 78;
        return isMemoStrip(e) ? first + 3 : inSeries(first, look);
    }
    return -1;
}

namespace rect {

namespace {
Rect shifted(Rect r, bool extended)
{
    if (extended) {
        r.right += kExtendedShift;
    }
    return r;
}
}  // namespace

Rect statusLine(bool extended)
{
    return shifted({346, 42, 563, 62}, extended);
}

Rect serviceLine(bool extended)
{
    return shifted({246, 370, 563, 385}, extended);
}

Rect lineFallback(bool extended)
{
    return shifted({207, 364, 617, 384}, extended);
}

Rect memoLabel(int button)
{
    const int k = (button - 1) % kMemoRows;
    const int left = button > kMemoRows ? 640 : 472;
    return {left, 66 + 25 * k, left + 114, 88 + 25 * k};
}

}  // namespace rect

char keyCharacter(int e)
{
    // The keypad from element 11: 1 2 3 R / 4 5 6 hide / 7 8 9 book / * 0 # lists.
    constexpr std::array<char, 15> kKeypad = {'1', '2', '3', 0, '4', '5', '6', 0,
                                              '7', '8', '9', 0, '*', '0', '#'};
    const int i = e - element::FirstKey;
    return i >= 0 && i < static_cast<int>(kKeypad.size()) ? kKeypad[static_cast<std::size_t>(i)] : '\0';
}

}  // namespace app
