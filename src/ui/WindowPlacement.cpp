#include "ui/WindowPlacement.h"

#include <QSettings>
#include <algorithm>

namespace ui {

namespace {

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<qint64>(r.width()) * r.height();
}

QPoint inside(const QRect& frame, const QRect& screen)
{
    const int x =
        std::clamp(frame.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y =
        std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

}  // namespace

QPoint keepOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) {
        return frame.topLeft();
    }
    for (const QRect& s : screens) {
        if (s.contains(frame)) {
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
