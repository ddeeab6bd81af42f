#pragma once
// The face's own mouse tracking: which element the pointer is over, which one the button
// went down on, whether that one is being dragged, and when two clicks make a double click.
// The window feeds it the element under the pointer (hit-tested by the pictures) and the
// button's moves; it reports enter, leave, press, click, double click and drop to a
// listener. Everything is in window coordinates; times are the input events' own
// millisecond stamps.
#include <cstdint>
#include <string>

namespace app {

struct FacePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const FacePoint&, const FacePoint&) = default;
};

class SkinListener {
public:
    virtual ~SkinListener() = default;
    virtual void SkinEnter(int element, FacePoint at) = 0;
    virtual void SkinLeave(int element, FacePoint at) = 0;
    virtual void SkinPress(int element, FacePoint at) = 0;  // may be -1
    virtual void SkinClick(int element, FacePoint at) = 0;  // -1: on no element
    virtual void SkinDoubleClick(int element, FacePoint at) = 0;
    // A dragged element was let go over another one.
    virtual void SkinDrop(int target, int dragged, FacePoint at) = 0;
};

// The drag reports' diagnostic line: "MouseDragOver", "MouseDragOut" or "MouseDragDrop".
std::string dragDiagnostic(const char* kind, int from, int to, FacePoint at);

class SkinPointer {
public:
    struct Metrics {
        int dragWidth = 4;  // how far the pointer may move with the button down before a drag
        int dragHeight = 4;
        std::uint32_t doubleClickMs = 400;
    };

    SkinPointer(SkinListener& listener, Metrics metrics) : listener_(listener), metrics_(metrics) {}

    // The pointer is at `at`, over `hit` (-1: no element).
    void SkinMouseMove(int hit, FacePoint at);
    // An element is pressed and the pointer left the drag rectangle around the press point.
    bool SkinShouldStartDrag(FacePoint at) const;
    // The pressed element becomes the dragged one.
    void SkinStartDrag();
    void SkinMouseDown(FacePoint at);
    void SkinMouseUp(FacePoint at, std::uint32_t time);
    // The pointer left the window, or the window lost the focus.
    void SkinMouseLeave(FacePoint at);

    int SkinHovered() const { return hovered_; }
    int SkinPressed() const { return pressed_; }
    int captured() const { return captured_; }
    void setMetrics(Metrics m) { metrics_ = m; }

private:
    SkinListener& listener_;
    Metrics metrics_;
    int hovered_ = -1;
    int pressed_ = -1;
    int captured_ = -1;
    FacePoint pressPoint_;
    bool lastClickValid_ = false;
    FacePoint lastClick_;
    std::uint32_t doubleClickUntil_ = 0;
};

}  // namespace app
