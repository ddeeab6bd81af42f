#pragma once
// The look of each face element under the pointer: normal, hovered or pressed. A
// programmable button is two elements (its key and its label strip); either of them changes
// the key's look, and the strip always stays as it is.
#include <array>

#include "app/FaceLayout.h"

namespace app {

class FaceLooks {
public:
    void set(int element, Look look);
    Look of(int element) const;
    void reset() { looks_.fill(Look::Normal); }

private:
    std::array<Look, kElementCount> looks_{};
};

}  // namespace app
