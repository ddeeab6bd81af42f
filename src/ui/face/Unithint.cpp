#include "ui/face/Unithint.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "common/Utf8.h"
#include "ui/face/StyledTextPainter.h"

namespace ui {

namespace {

constexpr int kMargin = 5;        // around the text
constexpr int kTextInset = 4;     // from the window's edge to the text
constexpr int kFromPointer = 20;  // the box, with its margin, starts this far from the pointer

}  // namespace

TFormHint::TFormHint(QWidget* parent)
    : QWidget(parent,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    timerAppear_.setSingleShot(true);
    timerAppear_.setInterval(kAppearMs);
    connect(&timerAppear_, &QTimer::timeout, this, &TFormHint::appear);
}

void TFormHint::showHint(int id, const std::string& text, int x, int y, bool atOnce)
{
    if (text.empty()) {
        hideHint();
        return;
    }
    id_ = id;
    const std::string kept(common::utf8::truncate(text, kMaxText));
    // Measured first, as wide as it needs up to the limit, then placed beside the pointer.
    const app::TextBlock measured =
        app::layoutText(fonts_, {0, 0, kWidthLimit, std::numeric_limits<int>::max() / 2}, kept);
    const QPoint at = (x == -1 && y == -1) ? QCursor::pos() : QPoint(x, y);
    // A single word longer than the limit is cut rather than making the hint as wide as it.
    const QRect box = QRect(0, 0, std::min(measured.widest, kWidthLimit), measured.height)
                          .adjusted(-kMargin, -kMargin, kMargin, kMargin)
                          .translated(at + QPoint(kFromPointer, kFromPointer));
    setGeometry(box);
    // Every line fits the narrower rectangle as it fitted the limit, so the lines stay the same.
    layout_ = app::layoutText(
        fonts_, {kTextInset, kTextInset, box.width() - kTextInset, box.height() - kTextInset}, kept);
    update();
    timerAppear_.start();
    if (atOnce) {
        appear();
    }
}

void TFormHint::appear()
{
    timerAppear_.stop();
    shown_ = true;
    show();
}

void TFormHint::hideHint()
{
    shown_ = false;
    timerAppear_.stop();
    hide();
}

void TFormHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::TextAntialiasing);
    paintText(p, fonts_, layout_, Qt::black);
}

void TFormHint::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hideHint();
    emit clicked();
}

}  // namespace ui
