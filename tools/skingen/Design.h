#pragma once
// The face's design: its colours and measures, and the lists of pictures each part of
// skingen draws. Everything is in face pixels; the element positions are the program's.
#include <QColor>
#include <QRectF>
#include <vector>

#include "Canvas.h"

namespace skingen {

namespace colour {
inline const QColor bodyTop{0x41, 0x46, 0x4f};
inline const QColor bodyBottom{0x25, 0x28, 0x2e};
inline const QColor recess{0x1a, 0x1c, 0x21};
inline const QColor strip{0x12, 0x14, 0x18};
inline const QColor bezel{0x0e, 0x10, 0x13};
inline const QColor screenTop{0xe9, 0xee, 0xef};
inline const QColor screenBottom{0xd6, 0xdf, 0xe2};
inline const QColor ink{0x1d, 0x21, 0x27};
inline const QColor inkSoft{0x6b, 0x72, 0x80};
inline const QColor light{0xe9, 0xed, 0xf2};
inline const QColor accent{0x4d, 0xa3, 0xff};
inline const QColor green{0x2f, 0xc2, 0x6a};
inline const QColor red{0xe5, 0x48, 0x4d};
inline const QColor amber{0xff, 0xb8, 0x3d};
}  // namespace colour

// Canvas sizes of the backgrounds: the body with room for its shadow.
inline constexpr int kFaceWidth = 628;
inline constexpr int kExtendedFaceWidth = 797;
inline constexpr int kFaceHeight = 406;

// How a key looks in its three pictures.
enum class KeyState { Normal, Hover, Pressed };

// Colours of one kind of key.
struct KeyTheme {
    QColor top;
    QColor bottom;
    QColor border;
    QColor legend;
    qreal radius = 6;
};

// A key's body inside `r` (the picture leaves room below for the shadow).
void paintKey(QPainter& p, QRectF r, const KeyTheme& theme, KeyState state);
// The offset a pressed key's legend moves down.
qreal pressDepth(KeyState state);

std::vector<Picture> backgroundPictures();
std::vector<Picture> keyPictures();
std::vector<Picture> indicatorPictures();
std::vector<Picture> desktopPictures();  // tray, login, the note's close mark
// The application icon at N x N pixels.
QImage applicationIcon(int size);

}  // namespace skingen
