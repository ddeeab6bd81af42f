#include "ui/PhoneBookPicker.h"

#include "data/forms/Unitksiazkaszukanie.h"

namespace ui {

namespace {

data::Ograniczenie restrictionFor(telephony::forms::BookPicker::Numbers numbers)
{
    switch (numbers) {
        case telephony::forms::BookPicker::Numbers::Internal:
            return data::Ograniczenie::Internal;
        case telephony::forms::BookPicker::Numbers::External:
            return data::Ograniczenie::External;
        case telephony::forms::BookPicker::Numbers::All:
            break;
    }
    return data::Ograniczenie::All;
}

}  // namespace

PhoneBookPicker::PhoneBookPicker(data::KsiazkaTel& book, const platform::Clock& clock)
    : book_(book), clock_(clock)
{
}

void PhoneBookPicker::pick(QWidget* over, Numbers numbers, std::function<void(const std::string&)> chosen)
{
    // One question at a time: a picker still open for an earlier one gives no answer.
    if (open_) {
        open_->reject();
    }
    auto* picker = new data::forms::TFormKsiazkaSzukanie(book_, clock_, over);
    open_ = picker;
    QObject::connect(picker, &data::forms::TFormKsiazkaSzukanie::numberChosen, picker,
                     [chosen = std::move(chosen)](const QString& number) { chosen(number.toStdString()); });
    QObject::connect(picker, &QDialog::finished, picker, &QObject::deleteLater);
    picker->openFor(restrictionFor(numbers));
}

void PhoneBookPicker::bookChanged()
{
    if (open_ && open_->isVisible()) {
        open_->bookChanged();
    }
}

}  // namespace ui
