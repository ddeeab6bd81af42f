#pragma once
// The call windows over a telephone logged in as extension 12 to the substitute exchange on
// loopback (the shell's rig), with programmable buttons that open them: 1 redirect, 2 pickup
// from an extension, 3 the one-off conference. What the windows did is checked by the
// commands the exchange received.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <optional>

#include "CallsFixture.h"
#include "ShellRig.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/KsiazkaModel.h"
#include "data/forms/Unitksiazkaszukanie.h"
#include "telephony/DialogRefusal.h"
#include "telephony/forms/CallWindow.h"
#include "ui/kit/Messageboxunit.h"

namespace guitest {

class CallWindowsTest : public ::testing::Test {
protected:
    static constexpr int kOwn = 12;
    static constexpr int kRedirectButton = 1;
    static constexpr int kPickupButton = 2;
    static constexpr int kConferenceButton = 3;

    void SetUp() override
    {
        rig.config.setKeyKind(kRedirectButton - 1, app::MemoButton::Redirect);
        rig.config.setKeyKind(kPickupButton - 1, app::MemoButton::PickupFrom);
        rig.config.setKeyKind(kConferenceButton - 1, app::MemoButton::OneOffConference);
        ASSERT_TRUE(rig.logIn());
        settle();  // what the login still asks for goes first
        mark();
    }

    ui::TFormMain& main() { return *rig.main; }

    struct BookEntry {
        const char* first;
        const char* last;
        const char* number;
        const char* label;
    };
    // Local contacts of one number each, sorted and shown as the phone book keeps them.
    void addContacts(std::initializer_list<BookEntry> entries)
    {
        for (const BookEntry& e : entries) {
            data::Kontakt k;
            k.firstName = e.first;
            k.lastName = e.last;
            k.appendNumber(e.number, e.label);
            k.computeFlags();
            rig.book.addLocal(k);
        }
        rig.book.sort();
        rig.book.showAll();
    }
    app::Brain& brain() { return *rig.brain; }

    // Long enough for a command to leave and the exchange's reports to come back.
    void settle(int rounds = 300)
    {
        for (int i = 0; i < rounds; ++i) {
            rig.round();
        }
    }
    // The user clicks a programmable button; the passes after it run.
    void clickButton(int button)
    {
        brain().MemoClick(button);
        settle();
    }
    void atExchange(const std::function<void()>& event)
    {
        event();
        settle();
    }

    // Commands the exchange received since the mark.
    void mark() { from_ = rig.pbx.commandLog().size(); }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (std::size_t i = from_; i < rig.pbx.commandLog().size(); ++i) {
            out.push_back(rig.pbx.commandLog()[i].text);
        }
        return out;
    }
    // "TT" and "SS" stand for the terminal and the login code, '*' for a sequence letter.
    std::vector<::testing::Matcher<const std::string&>> commands(
        const std::vector<std::string>& patterns) const
    {
        return e2e::commandMatchers(patterns, rig.brain->protocol().loginValues());
    }

    // The refusal `window` shows, if any; its box is then answered with OK.
    static std::optional<telephony::Refusal> refusal(telephony::forms::CallWindow& window)
    {
        ui::kit::TFormMessageBox* box = window.errorBox();
        if (!box->isVisible()) {
            return std::nullopt;
        }
        telephony::Refusal shown{box->windowTitle().toStdString(), box->labelText()->text().toStdString()};
        const QImage errorIcon = box->style()
                                     ->standardIcon(QStyle::SP_MessageBoxCritical)
                                     .pixmap(ui::kit::TFormMessageBox::kIconSize)
                                     .toImage();
        bool iconShown = false;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            iconShown = iconShown || (label != box->labelText() && label->isVisible() &&
                                      label->pixmap().toImage() == errorIcon);
        }
        EXPECT_TRUE(iconShown) << "the refusal comes without the error icon";
        box->button(2)->click();
        return shown;
    }
    static telephony::Refusal error(const char* text) { return telephony::Refusal{"Błąd", text}; }

    // The phone book's picker open over `over` chooses the contact holding `number` (filled by
    // fillBook). False, with the
    // picker cancelled, when the picker does not offer that contact.
    static bool pickFromBook(QWidget* over, const QString& number)
    {
        data::forms::TFormKsiazkaSzukanie* picker = nullptr;
        for (auto* p : over->findChildren<data::forms::TFormKsiazkaSzukanie*>()) {
            picker = p->isVisible() ? p : picker;
        }
        if (picker == nullptr) {
            ADD_FAILURE() << "no phone book picker open";
            return false;
        }
        const QAbstractItemModel* rows = picker->Search->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 1).data().toString() == number) {
                picker->Search->DrawGridKsiazka->selectRowAt(row);
                picker->ButtonOk->click();
                return true;
            }
        }
        picker->ButtonAnuluj->click();
        return false;
    }
    // Contacts the book offers "Z ksiażki", one number each.
    void fillBook(std::initializer_list<const char*> numbers)
    {
        for (const char* n : numbers) {
            data::Kontakt c;
            c.lastName = n;
            c.setNumber(0, n, "");
            rig.book.addLocal(c);
        }
    }

    ShellRig rig;

private:
    std::size_t from_ = 0;
};

}  // namespace guitest
