#pragma once
// Where the call windows' "Z ksiażki" buttons get a number from: the phone book, searched for
// the kind of number the window wants.
#include <functional>
#include <string>

class QWidget;

namespace telephony::forms {

class BookPicker {
public:
    enum class Numbers { All, Internal, External };

    virtual ~BookPicker() = default;
    // Opens over `over` without waiting. `chosen` gets the number (UTF-8) when the user picks
    // one; nothing is called when the user cancels.
    virtual void pick(QWidget* over, Numbers numbers, std::function<void(const std::string&)> chosen) = 0;
};

}  // namespace telephony::forms
