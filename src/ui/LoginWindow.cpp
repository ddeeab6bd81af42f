#include "ui/LoginWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/LoginInput.h"

namespace ui {

namespace {

constexpr int kBarHeight = 24;

// The character a key press types, as the login rules see it: Backspace and Enter as their
// control codes; nothing for keys that type nothing (arrows, Delete, Home...).
char32_t typedKey(const QKeyEvent* key)
{
    switch (key->key()) {
        case Qt::Key_Backspace:
            return app::kBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return app::kEnter;
        default:
            break;
    }
    const QString text = key->text();
    const char32_t c = text.isEmpty() ? 0 : text.toUcs4().value(0, 0);
    // Tab, Escape and the other control keys move between fields or act on the window.
    return c < 0x20 || c == 0x7f ? 0 : c;
}

// The status bar's panel: a label that opens the choice of the exchange when clicked.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        onClick_();
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

LoginWindow::LoginWindow(LoginRules rules, QWidget* parent)
    : QWidget(parent), Notebook(new QStackedWidget(this)), rules_(std::move(rules))
{
    setWindowTitle(QStringLiteral("Rovizov"));
    setFixedSize(kWidth, kHeight);

    auto* page0 = new QWidget(Notebook);
    auto* page1 = new QWidget(Notebook);
    Notebook->addWidget(page0);
    Notebook->addWidget(page1);
    Notebook->setGeometry(0, 0, kWidth, kHeight - kBarHeight);

    for (int i = 0; i < 2; ++i) {
        picture_[i] = new QLabel(i == 0 ? page0 : page1);
        picture_[i]->setGeometry(14, 16, 48, 48);
    }

    auto* labelUser = new QLabel(QStringLiteral("ID użytkownika"), page0);
    labelUser->setObjectName(QStringLiteral("LabelIDUser"));
    labelUser->setGeometry(76, 10, 190, 16);
    EditUser = new QLineEdit(page0);
    EditUser->setGeometry(76, 28, 194, 23);
    EditUser->setMaxLength(static_cast<int>(app::kMaxUser));
    auto* labelPass = new QLabel(QStringLiteral("Hasło"), page0);
    labelPass->setObjectName(QStringLiteral("LabelPass"));
    labelPass->setGeometry(76, 56, 190, 16);
    EditPass = new QLineEdit(page0);
    EditPass->setGeometry(76, 74, 194, 23);
    EditPass->setMaxLength(static_cast<int>(app::kMaxPassword));
    EditPass->setEchoMode(QLineEdit::Password);
    CBAutoLogin = new QCheckBox(QStringLiteral("Zaloguj automatycznie"), page0);
    CBAutoLogin->setGeometry(76, 104, 194, 20);
    ButtonOk = new QPushButton(QStringLiteral("OK"), page0);
    ButtonOk->setGeometry(114, 140, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Anuluj"), page0);
    ButtonCancel->setGeometry(195, 140, 75, 25);

    LabelLogowanie = new QLabel(QStringLiteral("Logowanie..."), page1);
    QFont bold = LabelLogowanie->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    LabelLogowanie->setFont(bold);
    LabelLogowanie->setGeometry(76, 40, 194, 24);
    LabelLogowanieAnuluj = new QLabel(QStringLiteral("Esc - anuluj"), page1);
    LabelLogowanieAnuluj->setGeometry(76, 70, 194, 18);

    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setGeometry(0, kHeight - kBarHeight, kWidth, kBarHeight);
    StatusBar = new ClickableLabel(bar, [this] { emit choosePbx(); });
    QFont small = StatusBar->font();
    small.setPixelSize(11);
    StatusBar->setFont(small);
    StatusBar->setGeometry(4, 0, 350, kBarHeight);
    ButtonZmienCentrale = new QPushButton(QStringLiteral("Zmień"), bar);
    ButtonZmienCentrale->setFont(small);
    ButtonZmienCentrale->setGeometry(kWidth - 2 - 50, 3, 50, kBarHeight - 6);
    ButtonZmienCentrale->setAutoDefault(false);
    ButtonZmienCentrale->raise();
    ButtonCancel->setAutoDefault(false);

    EditUser->installEventFilter(this);
    EditPass->installEventFilter(this);
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        emit okClicked(EditUser->text().toStdString(), EditPass->text().toStdString());
        emit inputHandled();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &LoginWindow::cancelClicked);
    connect(ButtonZmienCentrale, &QPushButton::clicked, this, &LoginWindow::choosePbx);
    showPage(0);
    EditUser->setFocus();
}

void LoginWindow::setPicture(const QImage& picture)
{
    const QPixmap pixmap = QPixmap::fromImage(picture);
    for (QLabel* label : picture_) {
        label->setPixmap(pixmap);
    }
}

void LoginWindow::showPage(int page)
{
    Notebook->setCurrentIndex(page == 1 ? 1 : 0);
    if (page != 1 && isVisible()) {
        (EditUser->text().isEmpty() ? EditUser : EditPass)->setFocus();
    }
}

int LoginWindow::page() const
{
    return Notebook->currentIndex();
}

void LoginWindow::setStatusText(const QString& text)
{
    // The panel is wider than the window; the button covers its end, so the text is elided
    // before it rather than hidden under it.
    const int room = ButtonZmienCentrale->x() - StatusBar->x() - 4;
    StatusBar->setToolTip(text);
    StatusBar->setText(StatusBar->fontMetrics().elidedText(text, Qt::ElideRight, room));
    StatusBar->setProperty("fullText", text);
}

QString LoginWindow::statusText() const
{
    return StatusBar->property("fullText").toString();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == EditUser || watched == EditPass)) {
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key is discarded.
bool LoginWindow::filterKey(QObject* field, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape) {
        return false;  // the window's own handling
    }
    const char32_t typed = typedKey(key);
    if (typed == 0) {
        return false;  // moving the cursor, Delete and the like are not typing
    }
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    bool pass = false;
    if (field == EditUser) {
        pass = rules_.userKey(typed, ctrl);
    } else {
        pass =
            rules_.passwordKey(typed, ctrl, EditUser->text().toStdString(), EditPass->text().toStdString());
        emit inputHandled();
    }
    return !pass;
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        emit inputHandled();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoginWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

void LoginWindow::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuAt(event->globalPos());
}

}  // namespace ui
