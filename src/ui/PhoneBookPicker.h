#pragma once
// "Z ksiażki" of the call windows (and of any window that asks a BookPicker): the phone book's
// contact picker, opened over the asking window with the kind of number it wants. Each request
// gets a picker of its own as the asking window's child, so closing that window (or dismissing
// it at logout) closes its picker too, and a picker never outlives the window it answers.
#include <QPointer>

#include "telephony/forms/BookPicker.h"

namespace data {
class KsiazkaTel;
namespace forms {
class TFormKsiazkaSzukanie;
}
}  // namespace data

namespace platform {
class Clock;
}

namespace ui {

class PhoneBookPicker final : public telephony::forms::BookPicker {
public:
    PhoneBookPicker(data::KsiazkaTel& book, const platform::Clock& clock);

    void pick(QWidget* over, Numbers numbers, std::function<void(const std::string&)> chosen) override;

    // The book changed (global contacts came or went): an open picker shows it.
    void bookChanged();
    // The picker open now, nullptr when none is.
    data::forms::TFormKsiazkaSzukanie* openPicker() const { return open_.data(); }

private:
    data::KsiazkaTel& book_;
    const platform::Clock& clock_;
    QPointer<data::forms::TFormKsiazkaSzukanie> open_;
};

}  // namespace ui
