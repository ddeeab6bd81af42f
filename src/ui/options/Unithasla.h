#pragma once
// "Zmiana hasła": changes one of the four passwords the exchange keeps for the user's
// extension. It sends one command through the brain and shows the exchange's answer in its
// status line; it never keeps a password.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

// The brain's side of a password change.
struct PasswordLink {
    std::function<bool()> pending;  // a change still waits for its answer
    std::function<bool(char kind, const std::string& oldPassword, const std::string& newPassword)> send;
};

class TFormHasla : public QDialog {
    Q_OBJECT
public:
    explicit TFormHasla(PasswordLink link, QWidget* parent = nullptr);

    // Shows the window (modal, answered without waiting); `onTop` follows "Zawsze na wierzchu".
    void openPasswords(bool onTop);
    // The exchange's answer to the change.
    void passwordResult(bool success);

    int kind() const;
    void setKind(int index);

    QGroupBox* RGHasloRodzaj;
    std::array<QRadioButton*, 4> kindButtons;
    QLineEdit* EditHasloStare;
    QLineEdit* EditHasloNowe;
    QLineEdit* EditHasloNowe2;
    QLabel* LabelStatus;
    QPushButton* ButtonZmien;
    QPushButton* ButtonZamknij;

private:
    void FormShow();
    void RGHasloRodzajClick();
    void ButtonZmienClick();
    void setStatus(const QString& text, const QColor& colour);
    void clearEdits();

    PasswordLink link_;
    QButtonGroup* kinds_;
};

}  // namespace ui
