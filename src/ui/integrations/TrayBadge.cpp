#include "ui/integrations/TrayBadge.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

QString badgeText(int count)
{
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

}  // namespace

QImage badgedImage(const QImage& base, int count)
{
    QImage out = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (count <= 0 || out.isNull()) {
        return out;
    }
    // Over half the picture, so the number stays readable on a 16-pixel panel icon.
    const int side = std::max(8, out.height() * 6 / 10);
    const QRectF disc(out.width() - side, 0, side, side);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, std::max(1.0, side / 12.0)));
    p.setBrush(QColor(0xD3, 0x20, 0x20));
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(6, side * (count > 9 ? 5 : 7) / 10));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, badgeText(count));
    return out;
}

QIcon badgedIcon(const QIcon& base, int count)
{
    if (count <= 0) {
        return base;
    }
    QIcon out;
    QList<QSize> sizes = base.availableSizes();
    if (sizes.isEmpty()) {
        sizes = {QSize(32, 32)};
    }
    for (const QSize& size : sizes) {
        out.addPixmap(QPixmap::fromImage(badgedImage(base.pixmap(size).toImage(), count)));
    }
    return out;
}

}  // namespace ui
