#pragma once
// Every picture of the face, read through the program's own bitmap reader: the four
// backgrounds and the 121 slots, each at the normal scale and, where a "@2x" file of exactly
// twice the size exists, at double density. A picture a user replaced with one of another
// size simply has no double-density version.
#include <QImage>
#include <QSize>
#include <QString>
#include <array>

#include "app/FaceLayout.h"

namespace ui {

class FacePictures {
public:
    // Reads everything from `folder`. False when the folder is not there or at the first
    // missing or damaged picture, with `problem` saying which and what is wrong in words for
    // the user. With `doubleDensity`
    // the "@2x" versions are read too (a missing one is no error; a damaged one is).
    bool load(const QString& folder, QString* problem, bool doubleDensity);
    // Reads the "@2x" versions later (the window moved to a dense screen). False leaves them
    // out, with the reason in `problem`.
    bool loadDoubleDensity(QString* problem);
    bool hasDoubleDensity() const { return doubleLoaded_; }

    // At scale 2 the double-density picture when there is one, else the normal one.
    const QImage& background(app::Background b, int scale) const;
    // nullptr for the empty slot.
    const QImage* slot(int slot, int scale) const;
    // The background's size in face pixels.
    QSize size(app::Background b) const;
    // The alpha of a slot's normal picture at (x, y) of the picture; 0 outside it.
    int alphaAt(int slot, int x, int y) const;

private:
    bool read(const QString& name, QImage& normal, QImage& dense, bool doubleDensity, QString* problem) const;

    QString folder_;
    bool doubleLoaded_ = false;
    std::array<QImage, 4> backgrounds_{};
    std::array<QImage, 4> denseBackgrounds_{};
    std::array<QImage, app::kPictureSlots> slots_{};
    std::array<QImage, app::kPictureSlots> denseSlots_{};
};

// The message for a picture that cannot be used: the program's text for the problem, then
// the file and the reason.
QString pictureProblem(const QString& path, int bmpProblem);

}  // namespace ui
