#include "telephony/forms/CallWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/Messageboxunit.h"

namespace telephony::forms {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qs(const char* text)
{
    return QString::fromUtf8(text);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

CallWindow::CallWindow(QWidget* parent) : QDialog(parent), errorBox_(new ui::kit::TFormMessageBox(this))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    connect(errorBox_, &ui::kit::TFormMessageBox::answered, this, [this] {
        if (focusAfter_ != nullptr && isVisible()) {
            focusAfter_->setFocus();
        }
    });
}

void CallWindow::followTopmost(QWidget* window) const
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop_) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop_);
    }
}

void CallWindow::dismiss()
{
    // A window hidden with its owner is not hidden of its own accord: isHidden() tells.
    for (QDialog* opened : findChildren<QDialog*>()) {
        if (!opened->isHidden()) {
            opened->reject();
        }
    }
    if (!isHidden()) {
        reject();
    }
}

bool CallWindow::alreadyOpen()
{
    if (!isVisible()) {
        return false;
    }
    raise();
    activateWindow();
    return true;
}

void CallWindow::openWindow()
{
    followTopmost(this);
    setWindowModality(Qt::WindowModal);
    open();
    raise();
    activateWindow();
}

QVBoxLayout* CallWindow::windowLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

QHBoxLayout* CallWindow::bottomButtons(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        widen(b);
        row->addWidget(b);
    }
    if (!buttons.isEmpty()) {
        buttons.front()->setDefault(true);
    }
    return row;
}

void CallWindow::widen(QPushButton* button)
{
    button->setMinimumWidth(80);
}

void CallWindow::extensionField(QLineEdit* edit, int maxChars)
{
    edit->setMaxLength(maxChars);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
}

bool CallWindow::refused(const Check& check, QWidget* focusAfter)
{
    if (!check) {
        return false;
    }
    focusAfter_ = focusAfter;
    followTopmost(errorBox_);
    errorBox_->showMessage(qs(check->text), qs(check->caption), ui::kit::mb::Ok | ui::kit::mb::IconError,
                           true);
    return true;
}

}  // namespace telephony::forms
