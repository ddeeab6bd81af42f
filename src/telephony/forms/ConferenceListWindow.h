#pragma once
// What the two conference windows share: the member list under "Abonenci w konferencji", the
// buttons that add an external or an internal member, and the two windows that ask for the
// number (made once, owned here).
#include <QList>
#include <string>

#include "telephony/ConferenceMembers.h"
#include "telephony/forms/CallWindow.h"

class QLabel;
class QPushButton;

namespace telephony::forms {

class BookPicker;
class MemberGrid;
class TFormKonforencjaDodajMiejski;
class TFormKonforencjaDodajWewnetrzny;

class ConferenceListWindow : public CallWindow {
    Q_OBJECT
public:
    QLabel* LabelLista;
    MemberGrid* DrawGrid;
    QPushButton* ButtonZewnetrzny;
    QPushButton* ButtonWewnetrzny;

    TFormKonforencjaDodajMiejski* externalWindow() const { return external_; }
    TFormKonforencjaDodajWewnetrzny* internalWindow() const { return internal_; }

protected:
    struct Texts {
        const char* caption;
        const char* listLabel;
        const char* externalButton;
        const char* internalButton;
    };
    ConferenceListWindow(BookPicker& picker, const Texts& texts, QWidget* parent);

    // The list with `side` buttons beside it (after the two add buttons) and `bottom` under it.
    void arrange(const QList<QPushButton*>& side, const QList<QPushButton*>& bottom);
    // Opens with `members` listed (they must stay where they are while the window is open).
    void start(const ConferenceMembers& members, int ownNumber);
    void refreshList();
    // The number windows; their answer comes to externalChosen() / internalChosen().
    void askExternal();
    void askInternal();
    virtual void externalChosen(const std::string& number) = 0;
    virtual void internalChosen(const std::string& number) = 0;

private:
    TFormKonforencjaDodajMiejski* external_;
    TFormKonforencjaDodajWewnetrzny* internal_;
    int ownNumber_ = 0;
};

}  // namespace telephony::forms
