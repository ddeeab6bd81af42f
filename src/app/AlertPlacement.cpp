#include "app/AlertPlacement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {

namespace {

constexpr int kSideGap = 3;    // from the work area's edge
constexpr int kClearance = 5;  // between the resting window and the anchor
// The end of a panel where its notification area usually is, when nothing better is known.
constexpr int kPanelEndFar = 100;
constexpr int kPanelEndNear = 16;
constexpr int kCornerWidth = 150;
constexpr int kCornerHeight = 30;

struct Anchor {
    Rect rect;
    int screen = 0;
};

int screenAt(const std::vector<AlertScreen>& screens, int x, int y)
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].geometry.contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int centreX(const Rect& r)
{
    return r.right - r.width() / 2;
}

int centreY(const Rect& r)
{
    return r.bottom - r.height() / 2;
}

// The tray icon, stretched across the thickness of the panel it sits in, so that the window
// rests clear of the whole panel rather than of the icon alone.
Anchor fromTrayIcon(const std::vector<AlertScreen>& screens, const Rect& icon)
{
    const int s = screenAt(screens, centreX(icon), centreY(icon));
    Rect a = icon;
    const AlertScreen& screen = screens[static_cast<std::size_t>(s)];
    const PanelEdge edge = panelEdge(screen);
    const Rect strip = panelStrip(screen, edge);
    if (edge != PanelEdge::None && strip.contains(centreX(icon), centreY(icon))) {
        if (edge == PanelEdge::Bottom || edge == PanelEdge::Top) {
            a.top = strip.top;
            a.bottom = strip.bottom;
        } else {
            a.left = strip.left;
            a.right = strip.right;
        }
    }
    return {a, s};
}

// The far end of the first panel found, primary screen first.
std::optional<Anchor> fromPanel(const std::vector<AlertScreen>& screens)
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const PanelEdge edge = panelEdge(screens[i]);
        if (edge == PanelEdge::None) {
            continue;
        }
        const Rect strip = panelStrip(screens[i], edge);
        Rect a = strip;
        if (edge == PanelEdge::Bottom || edge == PanelEdge::Top) {
            a.left = strip.right - kPanelEndFar;
            a.right = strip.right - kPanelEndNear;
        } else {
            a.top = strip.bottom - kPanelEndFar;
            a.bottom = strip.bottom - kPanelEndNear;
        }
        return Anchor{a, static_cast<int>(i)};
    }
    return std::nullopt;
}

Anchor findAnchor(const std::vector<AlertScreen>& screens, std::optional<Rect> trayIcon)
{
    if (trayIcon && !trayIcon->empty()) {
        return fromTrayIcon(screens, *trayIcon);
    }
    if (std::optional<Anchor> panel = fromPanel(screens)) {
        return *panel;
    }
    const Rect work = screens.front().available;
    return {{work.right - kCornerWidth, work.bottom - kCornerHeight, work.right, work.bottom}, 0};
}

}  // namespace

PanelEdge panelEdge(const AlertScreen& screen)
{
    const Rect& g = screen.geometry;
    const Rect& a = screen.available;
    // In order of preference when two strips are equally wide.
    const std::array<std::pair<PanelEdge, int>, 4> strips = {{
        {PanelEdge::Bottom, g.bottom - a.bottom},
        {PanelEdge::Top, a.top - g.top},
        {PanelEdge::Right, g.right - a.right},
        {PanelEdge::Left, a.left - g.left},
    }};
    PanelEdge best = PanelEdge::None;
    int widest = 0;
    for (const auto& [edge, width] : strips) {
        if (width > widest) {
            best = edge;
            widest = width;
        }
    }
    return best;
}

Rect panelStrip(const AlertScreen& screen, PanelEdge edge)
{
    const Rect& g = screen.geometry;
    const Rect& a = screen.available;
    switch (edge) {
        case PanelEdge::Bottom:
            return {g.left, a.bottom, g.right, g.bottom};
        case PanelEdge::Top:
            return {g.left, g.top, g.right, a.top};
        case PanelEdge::Left:
            return {g.left, g.top, a.left, g.bottom};
        case PanelEdge::Right:
            return {a.right, g.top, g.right, g.bottom};
        case PanelEdge::None:
            break;
    }
    return {};
}

AlertPlacement placeAlert(const std::vector<AlertScreen>& screens, std::optional<Rect> trayIcon, int width,
                          int height)
{
    AlertPlacement p;
    if (screens.empty()) {
        return p;
    }
    const Anchor anchor = findAnchor(screens, trayIcon);
    p.anchor = anchor.rect;
    p.screen = anchor.screen;
    const AlertScreen& screen = screens[static_cast<std::size_t>(anchor.screen)];
    const Rect& g = screen.geometry;
    const Rect& work = screen.available;

    // Beside the notification area's half of the screen, inside the work area, so that a
    // panel on that side is not covered.
    p.left =
        centreX(p.anchor) > g.left + g.width() / 2 ? work.right - width - kSideGap : work.left + kSideGap;

    if (centreY(p.anchor) > g.top + g.height() / 2) {
        // The panel is at the bottom: start just behind the anchor's top and move up.
        p.top = p.anchor.top + 1;
        p.targetTop = std::max(p.anchor.top - height - kClearance, g.top);
        p.step = -kAlertStep;
    } else {
        p.top = p.anchor.bottom - height + 1;
        p.targetTop = std::min(p.anchor.bottom + kClearance, g.bottom - height);
        p.step = kAlertStep;
    }
    return p;
}

}  // namespace app
