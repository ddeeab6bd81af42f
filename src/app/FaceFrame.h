#pragma once
// One frame of the phone face, decided from the program's state: which background, what each
// of the 82 elements shows and whether it is there, the status and service lines, the
// display and the programmable buttons' labels. The window composes the pictures and texts in
// this order; it adds nothing of its own.
#include <array>
#include <vector>

#include "app/DisplayBuilder.h"
#include "app/FaceData.h"
#include "app/FaceLayout.h"
#include "app/FaceLooks.h"
#include "app/RedirectIcons.h"
#include "app/StyledText.h"
#include "app/TextMeasurer.h"
#include "common/CallTime.h"

namespace app {

// One entry of the element table.
struct SkinElement {
    int picture = -1;  // slot; -1 none
    int x = 0;
    int y = 0;
    bool visible = true;
    bool disabled = false;  // drawn, but the pointer passes through it
    friend bool operator==(const SkinElement&, const SkinElement&) = default;
};

struct FaceFrame {
    Background background = Background::Main;
    bool extended = false;
    std::array<SkinElement, kElementCount> elements{};
    TextBlock statusLine;
    bool statusInFallback = false;
    TextBlock serviceLine;  // no runs when service mode is off
    DisplayFrame display;
    std::vector<TextBlock> labels;  // programmable buttons 1..12, or 1..24 on the extended face
    friend bool operator==(const FaceFrame&, const FaceFrame&) = default;
};

class FaceFrameBuilder {
public:
    explicit FaceFrameBuilder(const TextMeasurer& measurer) : measurer_(measurer) {}

    FaceFrame build(const FaceData& data, bool extended, const FaceLooks& looks,
                    const common::CallTime& today);

    // The display's input as the brain and the data objects give it.
    static DisplayInput displayInput(const FaceData& data, const common::CallTime& today);
    // "Centrala <exchange> - <name from the login> [<own number>]".
    static std::string statusText(const FaceData& data);

private:
    void elements(const FaceData& data, FaceFrame& f, const FaceLooks& looks);
    TextBlock line(std::string_view text, const Rect& home, bool extended, bool* fallback) const;

    const TextMeasurer& measurer_;
    RedirectIcons redirects_;
};

}  // namespace app
