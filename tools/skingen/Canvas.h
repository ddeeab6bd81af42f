#pragma once
// How skingen makes a picture: a painting function in face pixels, run once at the normal
// scale and once at twice the scale, each result written as a 32-bit bitmap with straight
// alpha. Also the few drawing tools that every picture shares.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace skingen {

using PaintFn = std::function<void(QPainter&)>;

struct Picture {
    std::string name;  // file name without ".bmp"
    int width = 0;
    int height = 0;
    PaintFn paint;
};

// The picture at `scale` times its size, transparent where nothing was painted.
QImage render(const Picture& picture, int scale);
// "<name>.bmp" and "<name>@2x.bmp" in `folder`; false (with a line on stderr) on failure.
bool writePicture(const Picture& picture, const std::filesystem::path& folder);
bool writeBmp(const QImage& image, const std::filesystem::path& file);

// The face's font at a size in face pixels.
QFont faceFont(qreal pixels, int weight = QFont::Normal);

// A soft shadow of `shape`: black, blurred by `blur` face pixels, moved by `offset`.
void dropShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, qreal opacity);
// A soft glow of `shape` in `colour`, blurred by `blur`.
void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal blur, qreal opacity);
// A shadow falling inward from the top edge of `shape`, as in a recess.
void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, qreal opacity);

QPainterPath roundedRect(const QRectF& r, qreal radius);
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom);

}  // namespace skingen
