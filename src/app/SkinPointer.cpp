#include "app/SkinPointer.h"

#include <cstdio>
#include <cstdlib>

namespace app {

std::string dragDiagnostic(const char* kind, int from, int to, FacePoint at)
{
    char text[120];
    std::snprintf(text, sizeof text, "%s co_fr=%i, co_to=%i, x=%i, y=%i", kind, from, to, at.x, at.y);
    return text;
}

// No element of the face is draggable, so a dragged element entering or leaving another one
// is reported as a plain enter and leave.
void SkinPointer::SkinMouseMove(int hit, FacePoint at)
{
    if (hit == hovered_) {
        return;
    }
    if (hovered_ != -1) {
        listener_.SkinLeave(hovered_, at);
    }
    hovered_ = hit;
    if (hit != -1) {
        listener_.SkinEnter(hit, at);
    }
}

bool SkinPointer::SkinShouldStartDrag(FacePoint at) const
{
    return captured_ == -1 && pressed_ != -1 &&
           (std::abs(at.x - pressPoint_.x) > metrics_.dragWidth ||
            std::abs(at.y - pressPoint_.y) > metrics_.dragHeight);
}

void SkinPointer::SkinStartDrag()
{
    if (pressed_ != -1) {
        captured_ = pressed_;
    }
}

void SkinPointer::SkinMouseDown(FacePoint at)
{
    pressPoint_ = at;
    pressed_ = hovered_;
    listener_.SkinPress(pressed_, at);
}

void SkinPointer::SkinMouseUp(FacePoint at, std::uint32_t time)
{
    if (pressed_ != hovered_) {
        // The button came up somewhere else than it went down.
        lastClickValid_ = false;
        const int dragged = captured_;
        captured_ = -1;
        pressed_ = -1;
        if (dragged != -1 && hovered_ != -1) {
            listener_.SkinDrop(hovered_, dragged, at);
        }
        return;
    }
    captured_ = -1;
    pressed_ = -1;
    const bool inTime = static_cast<std::int32_t>(time - doubleClickUntil_) <= 0;
    if (lastClickValid_ && at == lastClick_ && inTime) {
        lastClickValid_ = false;
        listener_.SkinDoubleClick(hovered_, at);
        return;
    }
    listener_.SkinClick(hovered_, at);
    lastClickValid_ = true;
    lastClick_ = at;
    doubleClickUntil_ = time + metrics_.doubleClickMs;
}

void SkinPointer::SkinMouseLeave(FacePoint at)
{
    const int was = hovered_;
    hovered_ = -1;
    pressed_ = -1;
    if (was != -1) {
        listener_.SkinLeave(was, at);
    }
}

}  // namespace app
