#pragma once
// "Przejęcie wywołania": take over the call that last started ringing, or the one ringing at
// a chosen extension. The window is made once and reused.
#include <optional>

#include "telephony/PrzejecieDialog.h"
#include "telephony/forms/CallWindow.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace telephony::forms {

class BookPicker;

class TFormPrzejecieWywolania final : public CallWindow {
    Q_OBJECT
public:
    TFormPrzejecieWywolania(BookPicker& picker, QWidget* parent = nullptr);

    // Opens with the rules' state. `finished` with Accepted: pickupNumber() is the extension
    // to take the call from (0 = the call that last started ringing). A window already open
    // stays as the user left it.
    void openFor(const PrzejecieDialog& rules);
    int pickupNumber() const { return rules_ ? rules_->pickupNumber() : 0; }

    QRadioButton* RadioButtonOstatni;
    QRadioButton* RadioButtonAbonent;
    QLineEdit* EditAbonent;
    QPushButton* ButtonKsiazka;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonKsiazkaClick();
    void ButtonOkClick();
    void readControls();
    void showRules();

    BookPicker& picker_;
    std::optional<PrzejecieDialog> rules_;
};

}  // namespace telephony::forms
