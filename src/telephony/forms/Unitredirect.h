#pragma once
// "Przekierowanie wywołań": whether the user's calls go to another extension, to which, and
// whether for good ("stałe") or for a while ("chwilowe "). The window is made once and
// reused; each opening starts from the redirects the exchange last reported.
#include <optional>

#include "telephony/RedirectDialog.h"
#include "telephony/forms/CallWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace telephony::forms {

class BookPicker;

class TFormRedirect final : public CallWindow {
    Q_OBJECT
public:
    TFormRedirect(BookPicker& picker, QWidget* parent = nullptr);

    // Opens with the rules' state. `finished` with Accepted: choice() is to be applied. A
    // window already open stays as the user left it.
    void openFor(const RedirectDialog& rules);
    RedirectChoice choice() const;

    QCheckBox* CheckboxOn;
    QLabel* LabelWewnetrzny;
    QLineEdit* EditAbonent;
    QPushButton* ButtonKsiazka;
    QGroupBox* RadioGroupRodzaj;
    QRadioButton* RadioStale;
    QRadioButton* RadioChwilowe;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void CheckboxOnClick();
    void ButtonKsiazkaClick();
    void ButtonOkClick();
    void readControls();
    void showRules();

    BookPicker& picker_;
    std::optional<RedirectDialog> rules_;
};

}  // namespace telephony::forms
