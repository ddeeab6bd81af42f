#include "data/forms/FormText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/kit/Messageboxunit.h"

namespace data::forms {

unsigned iconFlags(KomunikatIcon icon)
{
    switch (icon) {
        case KomunikatIcon::Error:
            return ui::kit::mb::IconError;
        case KomunikatIcon::Question:
            return ui::kit::mb::IconQuestion;
        case KomunikatIcon::Information:
            return ui::kit::mb::IconInformation;
        default:
            return ui::kit::mb::IconExclamation;
    }
}

ui::kit::TFormMessageBox* showKomunikat(QWidget* parent, const Komunikat& message, unsigned buttons)
{
    auto* box = new ui::kit::TFormMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->showMessage(qs(message.text), qs(message.caption), buttons | iconFlags(message.icon), true);
    return box;
}

void keepOnTop(QWidget* window, bool onTop)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

namespace {

class EnterFilter final : public QObject {
public:
    EnterFilter(QLineEdit* edit, std::function<void()> action) : QObject(edit), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

void onEnter(QLineEdit* edit, std::function<void()> action)
{
    edit->installEventFilter(new EnterFilter(edit, std::move(action)));
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}

namespace {

std::function<bool()>& stayOnTopSetting()
{
    static std::function<bool()> setting;
    return setting;
}

}  // namespace

void setStayOnTop(std::function<bool()> setting)
{
    stayOnTopSetting() = std::move(setting);
}

void openDialog(QDialog* dialog, Qt::WindowModality modality)
{
    const std::function<bool()>& setting = stayOnTopSetting();
    keepOnTop(dialog, setting && setting());
    dialog->setWindowModality(modality);
    dialog->open();
}

}  // namespace data::forms
