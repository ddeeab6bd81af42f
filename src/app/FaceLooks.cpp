#include "app/FaceLooks.h"

namespace app {

void FaceLooks::set(int element, Look look)
{
    if (const int key = memoKeyElement(element); key >= 0) {
        element = key;
    }
    if (element < 0 || element >= kElementCount) {
        return;
    }
    // Only the rocker has two pressed halves.
    if (look == Look::PressedLower && element != element::Rocker) {
        look = Look::Pressed;
    }
    looks_[static_cast<std::size_t>(element)] = look;
}

Look FaceLooks::of(int element) const
{
    if (element < 0 || element >= kElementCount) {
        return Look::Normal;
    }
    return looks_[static_cast<std::size_t>(element)];
}

}  // namespace app
