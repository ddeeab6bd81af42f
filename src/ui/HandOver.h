#pragma once
// What a second start of the program may hand to the running copy: nothing (the running copy
// comes to the front), "/h", a "tel:" link or a bare telephone number. Anything else is
// refused with a reason, so that a mistyped command line is not silently dropped.
#include <string>
#include <string_view>

namespace ui {

// Selection: "--dial-selection" and the text selected in another program, to be pasted.
enum class ArgumentKind { None, Hide, Number, Selection, Invalid };

struct ArgumentCheck {
    ArgumentKind kind = ArgumentKind::None;
    std::string text;    // what goes to the running copy: "tel:" in lower case, cut to 511 bytes
    std::string reason;  // for Invalid
};

inline constexpr std::size_t kMaxArgument = 511;
inline constexpr std::string_view kDialSelectionOption = "--dial-selection";

ArgumentCheck checkArgument(std::string_view argument);
// "--dial-selection", alone or followed by a blank and more.
bool isDialSelection(std::string_view argument);

}  // namespace ui
