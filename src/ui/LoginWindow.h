#pragma once
// The small window of a logged-out telephone: page 0 asks for the user ID and password, page 1
// says "Logowanie..." while the exchange answers; below them the status bar with the state of
// the link and "Zmień" for the choice of the exchange. Keys typed into the two fields pass only
// when the brain's rules let them.
#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace ui {

struct LoginRules {
    // True when the key may go into the field. The password's rule also starts the login on
    // Enter, given both fields.
    std::function<bool(char32_t key, bool ctrlHeld)> userKey;
    std::function<bool(char32_t key, bool ctrlHeld, const std::string& user, const std::string& password)>
        passwordKey;
};

class LoginWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 285;
    static constexpr int kHeight = 206;

    explicit LoginWindow(LoginRules rules, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void showPage(int page);
    int page() const;
    void setStatusText(const QString& text);
    QString statusText() const;

    // The controls, named as the program's forms name them.
    QStackedWidget* Notebook;
    QLineEdit* EditUser;
    QLineEdit* EditPass;
    QCheckBox* CBAutoLogin;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QLabel* LabelLogowanie;
    QLabel* LabelLogowanieAnuluj;
    QLabel* StatusBar;
    QPushButton* ButtonZmienCentrale;

signals:
    void okClicked(const std::string& user, const std::string& password);
    void cancelClicked();
    void escapePressed();
    void choosePbx();
    void contextMenuAt(const QPoint& globalPos);
    void closeRequested();
    // After any key or click that the brain saw: its pass should run.
    void inputHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool filterKey(QObject* field, QKeyEvent* key);

    LoginRules rules_;
    QLabel* picture_[2];
};

}  // namespace ui
