#include "Canvas.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Bmp.h"
#include "common/FileIo.h"

namespace skingen {

namespace {

constexpr int kDotsPerMetre72Dpi = 2835;  // a point is a pixel: font sizes below are in pixels

// One horizontal and one vertical box pass over the alpha channel of a premultiplied image.
void boxBlur(QImage& img, int radius)
{
    if (radius < 1) {
        return;
    }
    const int w = img.width();
    const int h = img.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> QRgb& {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                return reinterpret_cast<QRgb*>(img.scanLine(y))[x];
            };
            for (int i = 0; i < inner; ++i) {
                line[static_cast<std::size_t>(i)] = qAlpha(px(i));
            }
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += (i >= 0 && i < inner) ? line[static_cast<std::size_t>(i)] : 0;
            }
            for (int i = 0; i < inner; ++i) {
                const int a = sum / (2 * radius + 1);
                px(i) = qRgba(0, 0, 0, a);
                const int out = i - radius;
                const int in = i + radius + 1;
                sum -= (out >= 0) ? line[static_cast<std::size_t>(out)] : 0;
                sum += (in < inner) ? line[static_cast<std::size_t>(in)] : 0;
            }
        }
    };
    pass(true);
    pass(false);
}

// The blurred alpha of `shape` in device pixels, with its device position.
QImage blurredMask(QPainter& p, const QPainterPath& shape, qreal blur, QPoint* origin)
{
    const QTransform t = p.deviceTransform();
    const QPainterPath device = t.map(shape);
    const qreal scale = std::sqrt(std::abs(t.determinant()));
    const int radius = std::max(1, static_cast<int>(std::lround(blur * scale / 2.0)));
    const int margin = 3 * radius + 2;
    const QRect box = device.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.translate(-box.topLeft());
        mp.fillPath(device, Qt::black);
    }
    for (int i = 0; i < 3; ++i) {
        boxBlur(mask, radius);
    }
    *origin = box.topLeft();
    return mask;
}

void paintMask(QPainter& p, QImage mask, QPoint origin, QPointF offset, const QColor& colour, qreal opacity)
{
    {
        QPainter tint(&mask);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), colour);
    }
    const QPointF deviceOffset = p.deviceTransform().map(offset) - p.deviceTransform().map(QPointF(0, 0));
    p.save();
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(QPointF(origin) + deviceOffset, mask);
    p.restore();
}

}  // namespace

QImage render(const Picture& picture, int scale)
{
    QImage img(picture.width * scale, picture.height * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(kDotsPerMetre72Dpi);
    img.setDotsPerMeterY(kDotsPerMetre72Dpi);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    picture.paint(p);
    p.end();
    return img;
}

bool writeBmp(const QImage& image, const std::filesystem::path& file)
{
    const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(straight.width()) * straight.height() * 4);
    for (int y = 0; y < straight.height(); ++y) {
        const uchar* row = straight.constScanLine(y);
        std::copy(row, row + straight.width() * 4,
                  rgba.begin() + static_cast<std::ptrdiff_t>(y) * straight.width() * 4);
    }
    if (!common::writeFileAtomic(file, common::encodeBmp(straight.width(), straight.height(), rgba.data()))) {
        std::fprintf(stderr, "skingen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writePicture(const Picture& picture, const std::filesystem::path& folder)
{
    return writeBmp(render(picture, 1), folder / (picture.name + ".bmp")) &&
           writeBmp(render(picture, 2), folder / (picture.name + "@2x.bmp"));
}

QFont faceFont(qreal pixels, int weight)
{
    QFont f(QStringLiteral("Carlito"));
    f.setPointSizeF(pixels);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

void dropShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, qreal opacity)
{
    QPoint origin;
    const QImage mask = blurredMask(p, shape, blur, &origin);
    paintMask(p, mask, origin, offset, Qt::black, opacity);
}

void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal blur, qreal opacity)
{
    QPoint origin;
    const QImage mask = blurredMask(p, shape, blur, &origin);
    paintMask(p, mask, origin, {0, 0}, colour, opacity);
}

void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, qreal opacity)
{
    // The area around the shape, moved down, blurred and kept inside the shape.
    QPainterPath outside;
    outside.addRect(shape.boundingRect().adjusted(-20, -20, 20, 20));
    outside = outside.subtracted(shape);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    dropShadow(p, outside, {0, depth}, depth * 1.6, opacity);
    p.restore();
}

QPainterPath roundedRect(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

}  // namespace skingen
