#include "data/forms/ContactAdder.h"

#include "data/KsiazkaDialog.h"
#include "data/forms/FormText.h"
#include "data/forms/Unitdanekontaktu.h"
#include "ui/kit/Messageboxunit.h"

namespace data::forms {

ContactAdder::ContactAdder(KsiazkaDialog& rules, TFormDaneKontaktu* window, QObject* parent)
    : QObject(parent), rules_(rules), window_(window)
{
    connect(window_, &QDialog::finished, this, &ContactAdder::finished);
}

void ContactAdder::start(const QString& number, bool fromCallList)
{
    fromCallList_ = fromCallList;
    active_ = true;
    rules_.prepareAdd(window_->rules());
    window_->openWindow(number);
}

void ContactAdder::finished(int result)
{
    if (!active_) {
        return;  // the window was opened for something else (an edit)
    }
    if (result != QDialog::Accepted) {
        active_ = false;
        return;
    }
    switch (rules_.add(window_->rules(), fromCallList_)) {
        case KsiazkaDialog::AddOutcome::Reopen:
            window_->openWindow();
            return;
        case KsiazkaDialog::AddOutcome::LinkLost: {
            // The message first, then the window again with what was entered.
            ui::kit::TFormMessageBox* box = showKomunikat(
                window_->parentWidget(),
                komunikat(KsiazkaDialog::kLinkLostCaption, KsiazkaDialog::kLinkLost, KomunikatIcon::Warning));
            connect(box, &ui::kit::TFormMessageBox::answered, this, [this] { window_->openWindow(); });
            return;
        }
        case KsiazkaDialog::AddOutcome::NotSaved:
            showKomunikat(window_->parentWidget(),
                          komunikat("Błąd", KsiazkaDialog::kSaveFailed, KomunikatIcon::Error));
            break;
        default:
            break;
    }
    active_ = false;
    emit added();
}

}  // namespace data::forms
