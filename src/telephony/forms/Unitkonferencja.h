#pragma once
// "Tworzenie konferencji": the user gathers the members of a one-off conference (at most one
// external number, up to 15 extensions) and starts it with "Utwórz konferencję". Made once
// and reused; each opening starts with an empty list.
#include <optional>

#include "telephony/KonferencjaDialog.h"
#include "telephony/forms/ConferenceListWindow.h"

namespace telephony::forms {

class TFormKonferencja final : public ConferenceListWindow {
    Q_OBJECT
public:
    TFormKonferencja(BookPicker& picker, QWidget* parent = nullptr);

    // Opens with the rules' list; `ownNumber` is refused as a member. `finished` with
    // Accepted: members() are to be called. A window already open stays as it is.
    void openFor(const KonferencjaDialog& rules, int ownNumber);
    const ConferenceMembers& members() const;

    QPushButton* ButtonUsun;
    QPushButton* ButtonWyczysc;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void externalChosen(const std::string& number) override;
    void internalChosen(const std::string& number) override;

private:
    void ButtonZewnetrznyClick();
    void ButtonWewnetrznyClick();
    void ButtonUsunClick();
    void ButtonWyczyscClick();
    void ButtonOkClick();

    std::optional<KonferencjaDialog> rules_;
};

}  // namespace telephony::forms
