#pragma once
// "Konfiguracja przycisku funkcyjnego": what a programmable button does, its label on the
// face, and its number or its list of numbers. Made once over the face and reused; each
// opening starts from the configuration. OK writes the button into the configuration in
// memory and closes with Accepted; saving the file and redrawing the face are the owner's.
#include <QList>
#include <optional>

#include "app/MemoKonfiguracjaDialog.h"
#include "telephony/forms/BookPicker.h"
#include "telephony/forms/CallWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace data {
class Konfiguracja;
}
namespace telephony::forms {
class MemberGrid;
class TFormKonforencjaDodajMiejski;
class TFormKonforencjaDodajWewnetrzny;
}  // namespace telephony::forms

namespace ui {

class TFormMemoKonfiguracja final : public telephony::forms::CallWindow {
    Q_OBJECT
public:
    using List = app::MemoKonfiguracjaDialog::List;

    // Numbers for a speed dial come from `picker`, and the windows asking for a member's
    // number use it too. Both must outlive the window.
    TFormMemoKonfiguracja(data::Konfiguracja& config, telephony::forms::BookPicker& picker,
                          QWidget* parent = nullptr);

    // Opens for the rules' button. A window open already comes to the front as it is.
    void openFor(app::MemoKonfiguracjaDialog rules);
    // The button the window is open for (its tag), 0 before the first opening.
    int tag() const { return rules_ ? rules_->button() : 0; }
    const app::MemoKonfiguracjaDialog* rules() const { return rules_ ? &*rules_ : nullptr; }

    telephony::forms::TFormKonforencjaDodajMiejski* externalWindow() const { return external_; }
    telephony::forms::TFormKonforencjaDodajWewnetrzny* internalWindow() const { return internal_; }

    // The controls, named as the program's forms name them.
    QLabel* LebelMemo;
    QLabel* LabelAkcja;
    QComboBox* ComboBoxMemo;
    QLabel* LabelOpis;
    QLineEdit* EditOpis;
    QStackedWidget* Notebook;
    QLabel* LabelNumer;
    QLineEdit* EditNumer;
    QPushButton* ButtonKsiazka;
    QLabel* LabelAbonenci;
    telephony::forms::MemberGrid* DrawGridAbonenci;
    QPushButton* ButtonKonfDodaj;
    QPushButton* ButtonKonfDodajWew;
    QPushButton* ButtonKonfUsun;
    QPushButton* ButtonKonfWyczysc;
    QLabel* LabelGrupowiAbonenci;
    telephony::forms::MemberGrid* DrawGridGrupowiAbonenci;
    QPushButton* ButtonGrupaDodajWew;
    QPushButton* ButtonGrupaUsun;
    QPushButton* ButtonGrupaWyczysc;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    QWidget* numberPage();
    QWidget* listPage(QLabel* label, telephony::forms::MemberGrid* grid, const QList<QPushButton*>& buttons);
    void connectControls();
    void showRules();
    void applyLayout();
    telephony::forms::MemberGrid* grid(List list) const;
    void refreshList(List list);

    void ComboBoxMemoChange(int index);
    void ButtonKsiazkaClick();
    void addExternalClick();
    void addInternalClick(List list);
    void removeClick(List list);
    void clearClick(List list);
    void ButtonOkClick();

    data::Konfiguracja& config_;
    telephony::forms::BookPicker& picker_;
    telephony::forms::TFormKonforencjaDodajMiejski* external_;
    telephony::forms::TFormKonforencjaDodajWewnetrzny* internal_;
    std::optional<app::MemoKonfiguracjaDialog> rules_;
    List asking_ = List::Conference;  // the list the extension window is adding to
    bool showing_ = false;            // the controls are being filled from the rules
};

}  // namespace ui
