#include "ui/face/Compositor.h"

#include <QBitmap>
#include <QGuiApplication>

#ifdef ROVIZOV_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <string>
#endif

namespace ui {

namespace {

#ifdef ROVIZOV_HAVE_XCB
// A compositing manager owns the selection "_NET_WM_CM_S<screen>".
bool x11Composites()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        return true;
    }
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (atom == nullptr) {
        return true;
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool composites = owner != nullptr && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return composites;
}
#endif

}  // namespace

bool desktopComposites()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return true;
    }
#ifdef ROVIZOV_HAVE_XCB
    return x11Composites();
#else
    return false;  // cannot ask: a shaped window is right either way
#endif
}

QRegion opaqueRegion(const QImage& frame)
{
    const int step = frame.devicePixelRatio() >= 2 ? 2 : 1;
    const int w = frame.width() / step;
    const int h = frame.height() / step;
    QImage mask(w, h, QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));  // outside
    mask.setColor(1, qRgb(0, 0, 0));        // inside: a bitmap's set bits
    mask.fill(0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y * step));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x * step]) >= 128) {
                mask.setPixel(x, y, 1);
            }
        }
    }
    return QRegion(QBitmap::fromImage(mask));
}

}  // namespace ui
