#pragma once
// The program's own message box: a caption, a word-wrapped text, an optional icon and one to
// three buttons chosen by the platform's message-box flags. Modal boxes are opened with
// open() and answer through `answered`; modeless ones close on any button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ui::kit {

// The platform's message-box flags: the low three bits choose the buttons, bits 4..6 the
// icon, bits 8..9 the default button.
namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned AbortRetryIgnore = 0x2;
inline constexpr unsigned YesNoCancel = 0x3;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconExclamation = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr unsigned DefaultButton2 = 0x100;
inline constexpr unsigned DefaultButton3 = 0x200;
}  // namespace mb

// What a box answers, numbered as the platform numbers them.
enum class BoxResult { None = 0, Ok = 1, Cancel = 2, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class TFormMessageBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 75;
    static constexpr int kButtonHeight = 25;
    static constexpr int kIconSize = 32;
    static constexpr int kMargin = 16;  // the icon's left offset, used for every margin

    explicit TFormMessageBox(QWidget* parent = nullptr);

    // Lays the box out for `message` and shows it, centred on the screen: a modal box is
    // opened window-modal and answers through `answered`; a modeless one just closes.
    void showMessage(const QString& message, const QString& caption, unsigned flags, bool modal);

    BoxResult boxResult() const { return result_; }
    QLabel* labelText() const { return LabelText; }
    QPushButton* button(int i) const;  // 1..3
    // The text area's minimum width for the flags' button layout (99, 189 or 279).
    static int widthClass(unsigned flags);

    // Esc or the window's close button: a modal box answers None.
    void reject() override;

signals:
    void answered(ui::kit::BoxResult result);

private:
    void layOut(const QString& message, unsigned flags);
    void setIcon(unsigned flags);
    void ButtonClick(QPushButton* which);

    QLabel* LabelText;
    QLabel* ImageIcon;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    BoxResult results_[3] = {};
    BoxResult result_ = BoxResult::None;
};

}  // namespace ui::kit
