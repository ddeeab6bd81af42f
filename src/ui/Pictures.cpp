#include "ui/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#if __has_include("common/Bmp.h")
#include "common/Bmp.h"
#define ROVIZOV_HAVE_BMP 1
#endif

namespace ui {

namespace {

#ifdef ROVIZOV_HAVE_BMP
// The reader's pixels, straight RGBA, whatever the field is called in its result.
template <class Picture>
const auto& pixelsOf(const Picture& p)
{
    if constexpr (requires { p.rgba; }) {
        return p.rgba;
    } else {
        return p.pixels;
    }
}

template <class Result>
QImage toImage(const Result& result)
{
    if (!result) {
        return {};
    }
    const auto& picture = *result;
    const auto& pixels = pixelsOf(picture);
    const int w = static_cast<int>(picture.width);
    const int h = static_cast<int>(picture.height);
    if (w <= 0 || h <= 0 || static_cast<std::size_t>(pixels.size()) < static_cast<std::size_t>(w) * h * 4) {
        return {};
    }
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), w, h, w * 4, QImage::Format_RGBA8888);
    return image.copy();  // detached from the reader's buffer
}
#endif

// Colours of the drawn tray pictures by state: grey logged out, green on hook, amber with
// missed calls, blue ringing, dark green off hook, red faulty.
QColor stateColour(int state)
{
    switch (state) {
        case 0:
            return QColor(0x8a, 0x8f, 0x98);
        case 2:
        case 5:
            return QColor(0xe0, 0x9a, 0x1b);
        case 3:
            return QColor(0x2f, 0x7d, 0xe1);
        case 4:
            return QColor(0x1d, 0x8a, 0x4e);
        case 7:
            return QColor(0xc8, 0x32, 0x32);
        default:
            return QColor(0x2e, 0xa0, 0x5a);
    }
}

void drawHandset(QPainter& p, const QRectF& box, const QColor& colour, bool lifted)
{
    p.save();
    p.translate(box.center());
    p.rotate(lifted ? -35 : 0);
    const qreal w = box.width() * 0.8;
    const qreal h = box.height() * 0.28;
    QPainterPath path;
    path.addRoundedRect(QRectF(-w / 2, -h / 2, w, h * 0.55), h * 0.3, h * 0.3);
    path.addRoundedRect(QRectF(-w / 2, -h / 2, w * 0.28, h), h * 0.25, h * 0.25);
    path.addRoundedRect(QRectF(w / 2 - w * 0.28, -h / 2, w * 0.28, h), h * 0.25, h * 0.25);
    p.fillPath(path.simplified(), colour);
    p.restore();
}

}  // namespace

QImage readBmp(const QString& path)
{
#ifdef ROVIZOV_HAVE_BMP
    return toImage(common::loadBmp(QFile::encodeName(path).toStdString()));
#else
    // Until the program's own reader is there, Qt's reads the same files.
    QImage image(path, "BMP");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888);
#endif
}

QImage drawnTrayPicture(int state)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = stateColour(state);
    p.setBrush(colour.lighter(185));
    p.setPen(QPen(colour, 1.5));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    drawHandset(p, QRectF(4, 6, 24, 20), colour.darker(130), state == 4 || state == 5);
    if (state == 2 || state == 5 || state == 7) {
        // A mark besides the colour, for those who cannot tell the colours apart.
        p.setBrush(state == 7 ? QColor(0xc8, 0x32, 0x32) : QColor(0xe0, 0x9a, 0x1b));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawEllipse(QRectF(19, 1, 12, 12));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(25, 4), QPointF(25, 8.5));
        p.drawPoint(QPointF(25, 10.8));
    }
    if (state == 3) {
        p.setPen(QPen(colour.darker(120), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(20, 2, 10, 10), 0, 90 * 16);
        p.drawArc(QRectF(17, -1, 16, 16), 0, 90 * 16);
    }
    return image;
}

QImage drawnLoginPicture()
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 6, 0, 44);
    body.setColorAt(0, QColor(0x4a, 0x55, 0x68));
    body.setColorAt(1, QColor(0x23, 0x2a, 0x36));
    p.setBrush(body);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 14, 40, 30), 6, 6);
    p.setBrush(QColor(0x9c, 0xd3, 0xa8));
    p.drawRoundedRect(QRectF(10, 19, 28, 8), 2, 2);
    p.setBrush(QColor(0xd0, 0xd6, 0xe0));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            p.drawEllipse(QRectF(10 + c * 7.5, 31 + r * 6, 4, 4));
        }
    }
    drawHandset(p, QRectF(4, 0, 40, 22), QColor(0x23, 0x2a, 0x36), false);
    return image;
}

QImage trayPicture(const QString& dataFolder, int state)
{
    const int picture = state == 6 ? 1 : state;
    const QImage image =
        readBmp(QDir(dataFolder).filePath(QStringLiteral("images/tray_%1.bmp").arg(picture)));
    return image.isNull() ? drawnTrayPicture(picture) : image;
}

QImage loginPicture(const QString& dataFolder)
{
    const QImage image = readBmp(QDir(dataFolder).filePath(QStringLiteral("images/login.bmp")));
    return image.isNull() ? drawnLoginPicture() : image;
}

QIcon applicationIcon(const QString& dataFolder)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const QString& base : {QDir(dataFolder).filePath(QStringLiteral("icons")),
                                    QDir(dataFolder).filePath(QStringLiteral("../icons"))}) {
            const QString file = QStringLiteral("%1/hicolor/%2x%2/apps/rovizov.png").arg(base).arg(size);
            if (QFileInfo::exists(file)) {
                icon.addFile(file, QSize(size, size));
                break;
            }
        }
    }
    if (icon.isNull()) {
        icon = QIcon::fromTheme(QStringLiteral("rovizov"));
    }
    if (icon.isNull()) {
        icon.addPixmap(QPixmap::fromImage(drawnLoginPicture()));
    }
    return icon;
}

}  // namespace ui
