#pragma once
// Where the incoming-call alert slides out: beside the notification area, from behind the
// panel it sits on. The anchor is the tray icon when the desktop tells where it is, else the
// end of the panel found from a screen's work area, else the work area's bottom-right corner.
// All rectangles are in the desktop's global coordinates.
#include <optional>
#include <vector>

#include "app/FaceLayout.h"

namespace app {

struct AlertScreen {
    Rect geometry;   // the whole screen
    Rect available;  // without the panels that reserve room on it
};

enum class PanelEdge { None, Bottom, Top, Left, Right };

struct AlertPlacement {
    Rect anchor;     // the notification area, or what stands in for it
    int screen = 0;  // index into the screens given
    int left = 0;
    int top = 0;        // where the slide starts: behind the panel
    int targetTop = 0;  // where it ends: 5 pixels clear of the anchor
    int step = 0;       // per tick: -3 moving up, +3 moving down
};

inline constexpr int kAlertStep = 3;

// The strip a panel reserves along one edge of `screen`, or None when its work area is the
// whole screen. With room reserved on several edges the widest strip counts.
PanelEdge panelEdge(const AlertScreen& screen);
Rect panelStrip(const AlertScreen& screen, PanelEdge edge);

// `screens` lists the primary screen first. `trayIcon` is the icon's geometry when the desktop
// gives one (an empty rectangle counts as none).
AlertPlacement placeAlert(const std::vector<AlertScreen>& screens, std::optional<Rect> trayIcon, int width,
                          int height);

}  // namespace app
