#include "ui/alert/Unitalert.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "app/AlertText.h"
#include "ui/face/Compositor.h"
#include "ui/face/StyledTextPainter.h"

namespace ui {

namespace {

constexpr int kTitleInset = 3;
constexpr int kTitlePx = 13;
const QColor kBackground(0xEE, 0xEE, 0xEE);
const QColor kTitleBar(51, 102, 255);

app::Rect rectOf(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

std::vector<app::AlertScreen> qtScreens()
{
    std::vector<app::AlertScreen> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        out.push_back({rectOf(primary->geometry()), rectOf(primary->availableGeometry())});
    }
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary) {
            out.push_back({rectOf(s->geometry()), rectOf(s->availableGeometry())});
        }
    }
    return out;
}

TFormAlert::TFormAlert(AlertDesktop desktop, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
      desktop_(std::move(desktop))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);  // the title's letters are see-through
    setWindowTitle(QStringLiteral("RovizovVKL"));
    setCursor(Qt::PointingHandCursor);
    resize(app::kAlertWidth, 114);
    timerAppear_.setInterval(kTickMs);
    timerFade_.setInterval(kTickMs);
    connect(&timerAppear_, &QTimer::timeout, this, &TFormAlert::TimerAppearTimer);
    connect(&timerFade_, &QTimer::timeout, this, &TFormAlert::TimerFadeTimer);
}

void TFormAlert::showAlert(const std::string& first, const std::string& second)
{
    shown_ = true;
    combined_ = app::alertCombinedText(first, second);
    if (combined_.empty()) {
        hideAlert();
        return;
    }
    const int height = app::alertHeight(fonts_, combined_);
    layout_ = app::alertTextLayout(fonts_, combined_, height);
    const std::vector<app::AlertScreen> screens = desktop_.screens ? desktop_.screens() : qtScreens();
    placement_ = app::placeAlert(screens, desktop_.trayIcon ? desktop_.trayIcon() : std::nullopt,
                                 app::kAlertWidth, height);
    top_ = placement_.top;
    alpha_ = kAlphaShown;
    alphaTarget_ = kAlphaShown;
    timerFade_.stop();
    setGeometry(placement_.left, top_, app::kAlertWidth, height);
    drawImage();
    if (desktopComposites()) {
        clearMask();
    } else {
        setMask(opaqueRegion(image_));
    }
    applyAlpha();
    const bool wasVisible = isVisible();
    show();
    if (wasVisible) {
        raise();  // a new call: above whatever came up meanwhile
    }
    update();
    if (desktop_.phoneActive && desktop_.phoneActive()) {
        hideAlert();  // the user is already looking at the telephone
        return;
    }
    timerAppear_.start();
}

void TFormAlert::hideAlert()
{
    shown_ = false;
    timerAppear_.stop();
    timerFade_.stop();
    hide();
}

void TFormAlert::TimerAppearTimer()
{
    top_ += placement_.step;
    const bool arrived = placement_.step < 0 ? top_ <= placement_.targetTop : top_ >= placement_.targetTop;
    if (arrived) {
        top_ = placement_.targetTop;
        timerAppear_.stop();
    }
    move(placement_.left, top_);
}

void TFormAlert::pointerOver(bool over)
{
    alphaTarget_ = over ? kAlphaHovered : kAlphaLeft;
    timerFade_.start();
}

void TFormAlert::TimerFadeTimer()
{
    if (alpha_ < alphaTarget_) {
        alpha_ = std::min(alpha_ + kAlphaStep, alphaTarget_);
    } else {
        alpha_ = std::max(alpha_ - kAlphaStep, alphaTarget_);
    }
    if (alpha_ == alphaTarget_) {
        timerFade_.stop();
    }
    applyAlpha();
}

void TFormAlert::applyAlpha()
{
    setWindowOpacity(alpha_ / 255.0);
}

void TFormAlert::drawImage()
{
    image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(kBackground);
    QPainter p(&image_);
    p.setPen(Qt::black);
    p.drawRect(QRect(1, 1, width() - 3, height() - 3));  // the frame on the rectangle inset by 1
    const QRect title(kTitleInset, kTitleInset, width() - 2 * kTitleInset, app::kAlertTitleHeight);
    p.fillRect(title, kTitleBar);
    // The title's letters are cut out of the bar: the desktop shows through them.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(faceFont(kTitlePx, app::style::Regular));
    p.setPen(Qt::black);
    p.drawText(title, Qt::AlignCenter, QStringLiteral("RovizovVKL"));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintText(p, fonts_, layout_, Qt::black);
}

void TFormAlert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
}

void TFormAlert::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hideAlert();
    emit clicked();
}

void TFormAlert::enterEvent(QEnterEvent*)
{
    pointerOver(true);
}

void TFormAlert::leaveEvent(QEvent*)
{
    pointerOver(false);
}

}  // namespace ui
