#pragma once
// "Automatyczne logowanie": the user ID and password that log in by themselves when the
// telephone starts. Opened from the options window; closes with OK only when both are given.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {

class TFormOptionsAutoLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormOptionsAutoLogin(QWidget* parent = nullptr);

    // Shows the window with the user ID preset and the password empty.
    void openFor(const QString& user, bool onTop);

    QLineEdit* EditUser;
    QLineEdit* EditPass;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void ButtonOkClick();
};

}  // namespace ui
