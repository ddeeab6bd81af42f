#pragma once
// What a screen reader calls each part of the face: the keys, the city-line lamps and the
// status icons. The face draws no text on its keys, so the names are kept here.
#include <string>

namespace app {

enum class FacePartKind { None, Key, Indicator };

struct FacePartName {
    FacePartKind kind = FacePartKind::None;
    std::string name;
};

// The name of element 0..81; a programmable button is named once, by its key (with its
// label when it has one). Kind None for the parts a reader skips (label strips, the LED).
FacePartName facePartName(int element, const std::string& memoLabel = {});

}  // namespace app
