#include "data/forms/Unitnotatka.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "common/Bmp.h"
#include "data/NotatkaKontaktuDialog.h"
#include "data/forms/FormText.h"

namespace data::forms {

namespace {

// Calibri 10 as the face sets its sizes: in pixels, the same at any screen density.
constexpr int kFontPixels = 13;
constexpr int kMargin = 4;

class QtNoteMeasurer final : public NoteMeasurer {
public:
    QtNoteMeasurer(const QFont& font, const QFont& bold) : font_(font), bold_(bold) {}

    PopupSize line(std::string_view text, bool bold) const override
    {
        const QFontMetrics fm(bold ? bold_ : font_);
        return {fm.horizontalAdvance(qs(text)), fm.height()};
    }
    PopupSize wrapped(std::string_view text, int width) const override
    {
        const QFontMetrics fm(font_);
        const QRect r =
            fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, qs(memoFromNote(text)));
        return {std::min(r.width(), width), r.height()};
    }

private:
    QFont font_;
    QFont bold_;
};

QImage closeMarkImage(const QString& imagesFolder)
{
    const common::BmpResult bmp =
        common::loadBmp(QDir(imagesFolder).filePath(QStringLiteral("close_note.bmp")).toStdString());
    if (!bmp.ok()) {
        return {};
    }
    return QImage(bmp.image.rgba.data(), bmp.image.width, bmp.image.height, bmp.image.width * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

std::vector<PopupRect> screenAreas()
{
    std::vector<PopupRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        areas.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    return areas;
}

}  // namespace

TFormNotatka::TFormNotatka(const QString& imagesFolder, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      font_(QStringLiteral("calibri")),
      closeMark_(closeMarkImage(imagesFolder))
{
    font_.setPixelSize(kFontPixels);
    bold_ = font_;
    bold_.setBold(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Notatka"));
}

void TFormNotatka::showNote(const NotePopupTexts& texts, const QRect& phone)
{
    texts_ = texts;
    layout_ = NotePopupLayout::measure(texts_, QtNoteMeasurer(font_, bold_));
    const PopupRect at = layout_.place({phone.x(), phone.y(), phone.width(), phone.height()}, screenAreas());
    setGeometry(at.x, at.y, at.width, at.height);
    update();
    show();
    raise();
}

void TFormNotatka::hideNote()
{
    dragging_ = false;
    hide();
}

void TFormNotatka::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    const QRect mark(width() - NotePopupLayout::kCloseRight, NotePopupLayout::kCloseTop,
                     NotePopupLayout::kCloseSize, NotePopupLayout::kCloseSize);
    if (!closeMark_.isNull()) {
        p.drawImage(mark, closeMark_);
    } else {
        p.drawLine(mark.topLeft(), mark.bottomRight());
        p.drawLine(mark.topRight(), mark.bottomLeft());
    }

    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    int y = area.top();
    const QFontMetrics fm(font_);
    const QFontMetrics fmBold(bold_);
    if (!texts_.title.empty()) {
        p.setFont(bold_);
        p.drawText(QRect(area.left(), y, area.width() - NotePopupLayout::kCloseRight, fmBold.height()),
                   Qt::AlignLeft | Qt::TextSingleLine, qs(texts_.title));
        y += fmBold.height() + 10;
    }
    const auto note = [&](std::string_view heading, const std::string& text) {
        if (text.empty()) {
            return;
        }
        y += 5;
        p.setFont(bold_);
        p.drawText(QRect(area.left(), y, area.width(), fmBold.height()), Qt::AlignLeft | Qt::TextSingleLine,
                   qs(heading));
        y += 15;
        p.setFont(font_);
        const QRect box(area.left(), y, NotePopupLayout::kWrapWidth, area.bottom() - y);
        const QRect used = fm.boundingRect(box, Qt::TextWordWrap, qs(memoFromNote(text)));
        p.drawText(box, Qt::TextWordWrap, qs(memoFromNote(text)));
        y += used.height();
    };
    note(NotePopupLayout::kLocalHeading, texts_.localNote);
    note(NotePopupLayout::kGlobalHeading, texts_.globalNote);
}

void TFormNotatka::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (layout_.onCloseMark(at.x(), at.y())) {
        hideNote();
        return;
    }
    dragging_ = true;
    dragFrom_ = event->globalPosition().toPoint() - pos();
}

void TFormNotatka::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragFrom_);
    }
}

void TFormNotatka::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

}  // namespace data::forms
