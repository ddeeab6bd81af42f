#pragma once
// Puts one frame together in memory, in the face's order: background, status line, service
// line, display, elements 0..81, button labels. The result is the window's whole image.
#include <QImage>

#include "app/FaceFrame.h"
#include "ui/face/FacePictures.h"
#include "ui/face/QtTextMeasurer.h"

namespace ui {

class FaceComposer {
public:
    explicit FaceComposer(const QtTextMeasurer& fonts) : fonts_(fonts) {}

    // Composes into `target`, which takes the background's size times `scale` (and that
    // device pixel ratio); its buffer is reused from frame to frame.
    void compose(const app::FaceFrame& frame, const FacePictures& pictures, int scale, QImage& target) const;

private:
    void display(QPainter& p, const app::DisplayFrame& d) const;
    void elements(QPainter& p, const app::FaceFrame& frame, const FacePictures& pictures, int scale) const;

    const QtTextMeasurer& fonts_;
};

// The colours the face draws text in.
namespace ink {
inline const QColor dark{0, 0, 0};
inline const QColor light{0xFF, 0xFF, 0xFF};
}  // namespace ink

}  // namespace ui
