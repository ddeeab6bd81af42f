#pragma once
// A small window that takes a number typed by hand where the phone book's search would offer
// one: "Z ksiażki" gets its number from here until the phone book's own search window takes
// its place.
#include "telephony/forms/BookPicker.h"

namespace telephony::forms {

class PlainNumberPicker final : public BookPicker {
public:
    static constexpr const char* kObjectName = "PlainNumberPicker";
    static constexpr int kMaxChars = 31;

    // A window of its own per pick, owned by `over` and gone when it closes.
    void pick(QWidget* over, Numbers numbers, std::function<void(const std::string&)> chosen) override;
};

}  // namespace telephony::forms
