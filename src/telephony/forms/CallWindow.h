#pragma once
// What every call window shares: a fixed dialog that opens without waiting, closes on Esc and
// "Anuluj" without an answer, keeps to the topmost band while "Zawsze na wierzchu" is on, and
// answers refused input with the program's message box (error icon) while it stays open.
#include <QDialog>
#include <QList>
#include <QPointer>

#include "telephony/DialogRefusal.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ui::kit {
class TFormMessageBox;
}

namespace telephony::forms {

class CallWindow : public QDialog {
    Q_OBJECT
public:
    // "Zawsze na wierzchu": taken when the window next opens, for it and its message box.
    void setAlwaysOnTop(bool on) { onTop_ = on; }
    bool alwaysOnTop() const { return onTop_; }
    ui::kit::TFormMessageBox* errorBox() const { return errorBox_; }
    // Closes the window as "Anuluj" would, with whatever it opened (message box, number
    // windows, the book), also while its owner is hidden: nothing stays to come back later.
    void dismiss();

protected:
    explicit CallWindow(QWidget* parent);

    // A window that is open already comes to the front, keeping what the user entered, and
    // true is returned.
    bool alreadyOpen();
    // Opens window-modal over the parent, without waiting; `finished` tells the outcome.
    void openWindow();
    // A refusal is shown and true returned; the window stays open and, once the box is
    // answered, `focusAfter` gets the focus. Nothing happens for no refusal.
    bool refused(const Check& check, QWidget* focusAfter = nullptr);
    // Puts `window` into or out of the topmost band as this window is.
    void followTopmost(QWidget* window) const;

    // Layout: the window's own, its size fixed by what it holds; the row of buttons at the
    // bottom right, the first one the default; a button as wide as the others.
    QVBoxLayout* windowLayout();
    static QHBoxLayout* bottomButtons(const QList<QPushButton*>& buttons);
    static void widen(QPushButton* button);
    // A field for an extension's number, two digits wide.
    static void extensionField(QLineEdit* edit, int maxChars);

private:
    ui::kit::TFormMessageBox* errorBox_;
    QPointer<QWidget> focusAfter_;
    bool onTop_ = false;
};

// UTF-8 texts of the rules at the Qt edge.
QString qs(const std::string& text);
QString qs(const char* text);
std::string utf8(const QString& text);

}  // namespace telephony::forms
