#include "ui/WindowPlacement.h"

#include <QSettings>
#include <algorithm>

namespace ui {

namespace {

constexpr int kGrabStrip = 30;    // the part of the window the user grabs to move it
constexpr int kMinVisible = 100;  // of that strip's width

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<qint64>(r.width()) * r.height();
}

QPoint inside(const QRect& frame, const QRect& screen)
{
    const int x = std::clamp(frame.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

}  // namespace

QPoint keepOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) {
        return frame.topLeft();
    }
    const QRect strip(frame.left(), frame.top(), frame.width(), std::min(kGrabStrip, frame.height()));
    const int needed = std::min(kMinVisible, frame.width());
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(strip);
        if (!seen.isEmpty() && seen.width() >= needed && seen.top() == strip.top()) {
            return frame.topLeft();
        }
    }
    const QRect* best = &screens.front();
    for (const QRect& s : screens) {
        if (area(s.intersected(frame)) > area(best->intersected(frame))) {
            best = &s;
        }
    }
    return inside(frame, *best);
}

std::optional<QPoint> loadPosition(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("Rovizov"));
    const QVariant left = settings.value(QStringLiteral("Left"));
    const QVariant top = settings.value(QStringLiteral("Top"));
    settings.endGroup();
    bool okLeft = false;
    bool okTop = false;
    const int x = left.toInt(&okLeft);
    const int y = top.toInt(&okTop);
    if (!okLeft || !okTop) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

void savePosition(QSettings& settings, const QPoint& position)
{
    settings.beginGroup(QStringLiteral("Rovizov"));
    settings.setValue(QStringLiteral("Left"), position.x());
    settings.setValue(QStringLiteral("Top"), position.y());
    settings.endGroup();
    settings.sync();
}

}  // namespace ui
