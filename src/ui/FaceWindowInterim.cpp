// A plain stand-in for the phone face while the face itself is not part of the build: a
// window of the face's size that shows what the display would say. It reads the same data the
// face reads and keeps the same interface, so the shell around it does not change.
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

#include "app/Brain.h"
#include "data/Konfiguracja.h"
#include "ui/face/FaceWindow.h"

namespace ui {

namespace {

constexpr QSize kNormal(812, 435);
constexpr QSize kExtended(812, 535);

QString displayText(const app::FaceData& d)
{
    const app::Brain& brain = d.brain;
    QStringList lines;
    const pbx::LoginValues& login = brain.protocol().loginValues();
    lines << QStringLiteral("Rovizov  —  wewnętrzny %1").arg(login.ownNumber);
    if (brain.protocol().synchronising()) {
        lines << QStringLiteral("Synchronizacja %1%").arg(brain.protocol().syncPercent());
    } else if (brain.linkLost()) {
        lines << QString::fromStdString(brain.searchText());
    } else {
        lines << QStringLiteral("Tryb %1").arg(brain.modes().displayMode());
        if (!brain.modes().question().empty()) {
            lines << QString::fromStdString(brain.modes().question());
        }
        if (!brain.modes().typedNumber.empty()) {
            lines << QString::fromStdString(brain.modes().typedNumber);
        }
        if (!brain.alertFirst().empty()) {
            lines << QString::fromStdString(brain.alertFirst());
        }
        if (!brain.alertSecond().empty()) {
            lines << QString::fromStdString(brain.alertSecond());
        }
    }
    // The styled-text markers ("\f1b" bold on and the like) are the face's to draw.
    return lines.join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("\f..")));
}

}  // namespace

struct FaceWindow::Impl {
    bool extended = false;
    QImage frame;
    QLabel* view = nullptr;  // shows the frame
};

FaceWindow::FaceWindow(QWidget* parent) : QWidget(parent, Qt::Window), impl_(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral("Rovizov"));
    setFixedSize(kNormal);
    impl_->view = new QLabel(this);
    impl_->view->setGeometry(QRect(QPoint(0, 0), kExtended));
    impl_->view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    impl_->frame = QImage(kNormal, QImage::Format_ARGB32_Premultiplied);
    impl_->frame.fill(QColor(0x2b, 0x31, 0x3b));
    impl_->view->setPixmap(QPixmap::fromImage(impl_->frame));
}

FaceWindow::~FaceWindow() = default;

bool FaceWindow::loadPictures(const QString& /*imagesFolder*/, QString* /*problem*/)
{
    return true;  // the stand-in draws without pictures
}

void FaceWindow::setExtended(bool on)
{
    impl_->extended = on;
    setFixedSize(on ? kExtended : kNormal);
}

bool FaceWindow::extended() const
{
    return impl_->extended;
}

void FaceWindow::redraw(const app::FaceData& faceData)
{
    const QSize size = impl_->extended ? kExtended : kNormal;
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(0x2b, 0x31, 0x3b));
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect display(196, 60, 420, 150);
    p.setBrush(QColor(0xb9, 0xd8, 0xc0));
    p.setPen(QPen(QColor(0x15, 0x1a, 0x20), 3));
    p.drawRoundedRect(display, 8, 8);
    QFont font(QStringLiteral("calibri"));
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(QColor(0x10, 0x20, 0x14));
    p.drawText(display.adjusted(14, 10, -14, -10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               displayText(faceData));
    for (int line = 1; line <= 4; ++line) {
        const telephony::LampColour lamp = faceData.brain.cityLampColour(line);
        const QColor colour = lamp == telephony::LampColour::Grey    ? QColor(0x70, 0x70, 0x70)
                              : lamp == telephony::LampColour::Green ? QColor(0x30, 0xc0, 0x50)
                                                                     : QColor(0xe0, 0x40, 0x30);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(246 + (line - 1) * 100, 250), 10, 10);
        p.setPen(Qt::white);
        p.drawText(QRect(228 + (line - 1) * 100, 266, 36, 20), Qt::AlignCenter,
                   QStringLiteral("M%1").arg(line));
    }
    p.end();
    impl_->frame = frame;
    impl_->view->setPixmap(QPixmap::fromImage(frame));
}

const QImage& FaceWindow::frame() const
{
    return impl_->frame;
}

}  // namespace ui
