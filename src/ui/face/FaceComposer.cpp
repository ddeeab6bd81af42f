#include "ui/face/FaceComposer.h"

#include <QPainter>
#include <cstring>

#include "ui/face/StyledTextPainter.h"

namespace ui {

namespace {

QRect toQRect(const app::Rect& r)
{
    return {r.left, r.top, r.width(), r.height()};
}

// A soft key that cannot be pressed is drawn faded, so that the user sees which keys answer.
constexpr qreal kDisabledKeyOpacity = 0.45;

}  // namespace

void FaceComposer::compose(const app::FaceFrame& frame, const FacePictures& pictures, int scale,
                           QImage& target) const
{
    const QImage& background = pictures.background(frame.background, scale);
    const QSize logical = pictures.size(frame.background);
    const QSize device = logical * scale;
    if (target.size() != device || target.format() != QImage::Format_ARGB32_Premultiplied) {
        target = QImage(device, QImage::Format_ARGB32_Premultiplied);
    }
    target.setDevicePixelRatio(scale);
    const bool sameLayout = background.size() == device && background.format() == target.format() &&
                            background.bytesPerLine() == target.bytesPerLine();
    if (sameLayout) {
        // The background is the frame's first layer and covers it all: a plain copy.
        std::memcpy(target.bits(), background.constBits(),
                    static_cast<std::size_t>(background.sizeInBytes()));
    }
    QPainter p(&target);
    // Only pictures without a double-density version are scaled; the rest are copied.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!sameLayout) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(0, 0), logical), background);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.setRenderHint(QPainter::TextAntialiasing);

    paintText(p, fonts_, frame.statusLine, ink::light);
    paintText(p, fonts_, frame.serviceLine, ink::light);
    display(p, frame.display);
    elements(p, frame, pictures, scale);
    for (const app::TextBlock& label : frame.labels) {
        paintText(p, fonts_, label, ink::dark);
    }
}

void FaceComposer::display(QPainter& p, const app::DisplayFrame& d) const
{
    for (const app::Rect& f : d.frames) {
        // The selection: a light tint inside its 1-pixel frame.
        p.fillRect(toQRect(f), QColor(0, 0, 0, 16));
    }
    for (const app::TextBlock& t : d.texts) {
        paintText(p, fonts_, t, ink::dark);
    }
    p.setPen(QPen(ink::dark, 1));
    p.setBrush(Qt::NoBrush);
    for (const app::Rect& f : d.frames) {
        p.drawRect(QRectF(f.left + 0.5, f.top + 0.5, f.width() - 1, f.height() - 1));
    }
    // The display is always opaque, whatever picture lies behind it.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    p.fillRect(toQRect(app::rect::displayOpaque), Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void FaceComposer::elements(QPainter& p, const app::FaceFrame& frame, const FacePictures& pictures,
                            int scale) const
{
    for (int e = 0; e < app::kElementCount; ++e) {
        const app::SkinElement& el = frame.elements[static_cast<std::size_t>(e)];
        if (!el.visible) {
            continue;
        }
        const QImage* img = pictures.slot(el.picture, scale);
        if (img == nullptr) {
            continue;
        }
        const bool fadedKey =
            (e == app::element::LeftSoftKey || e == app::element::RightSoftKey) && el.disabled;
        p.setOpacity(fadedKey ? kDisabledKeyOpacity : 1.0);
        const QSize logical = img->size() / img->devicePixelRatio();
        p.drawImage(QRect(QPoint(el.x, el.y), logical), *img);
    }
    p.setOpacity(1.0);
}

}  // namespace ui
