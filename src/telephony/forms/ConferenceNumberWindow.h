#pragma once
// What the two windows asking for one number of a conference share ("Konfiguracja
// konferencji"): a heading, the number field, OK, "Z ksiażki" and "Anuluj". Each window
// brings its own rules for what it accepts.
#include <string>
#include <utility>

#include "telephony/ConferenceNumberEntry.h"
#include "telephony/forms/BookPicker.h"
#include "telephony/forms/CallWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace telephony::forms {

class ConferenceNumberWindow : public CallWindow {
    Q_OBJECT
public:
    // The number the window answers with, once `finished` said Accepted.
    std::string number() const { return entry().number(); }

    QLabel* LabelHeading;
    QLabel* LabelNumer;
    QLineEdit* EditNumer;
    QPushButton* ButtonOk;
    QPushButton* ButtonKsiazka;
    QPushButton* ButtonCancel;

protected:
    ConferenceNumberWindow(BookPicker& picker, BookPicker::Numbers numbers, const char* heading,
                           const char* label, QWidget* parent);

    // Opens with an empty field, the rules just made afresh.
    void start();

    virtual const ConferenceNumberEntry& entry() const = 0;
    virtual ConferenceNumberEntry& entry() = 0;
    virtual Check ok() = 0;
    virtual Check fromBook(const std::string& number) = 0;

private:
    void ButtonOkClick();
    void ButtonKsiazkaClick();

    BookPicker& picker_;
    BookPicker::Numbers numbers_;
};

// A number window over its rules class `Rules` (which names the window's heading and label).
template <class Rules>
class ConferenceNumberWindowOver : public ConferenceNumberWindow {
protected:
    ConferenceNumberWindowOver(Rules rules, BookPicker& picker, BookPicker::Numbers numbers, QWidget* parent)
        : ConferenceNumberWindow(picker, numbers, Rules::kHeading, Rules::kLabel, parent),
          rules_(std::move(rules))
    {
    }

    const ConferenceNumberEntry& entry() const override { return rules_; }
    ConferenceNumberEntry& entry() override { return rules_; }
    Check ok() override { return rules_.ok(); }
    Check fromBook(const std::string& number) override { return rules_.fromBook(number); }

    Rules rules_;
};

}  // namespace telephony::forms
