#pragma once
// What the display shows that the brain does not keep yet: the hover information, the
// conference's members, the numbers of the call-control messages, the phone book's search
// letters and which of a contact's numbers is selected. Whoever keeps them hands them in
// through FaceData; without them the display shows them empty.
#include <string>

#include "app/DisplayInput.h"

namespace app {

struct FaceExtras {
    std::string hoverText;         // styled; shown instead of the mode while set
    std::string bookFilter;        // mode 4
    int contactNumberRow = 0;      // mode 24
    bool selectingNumber = false;  // a number is being picked for another purpose
};

}  // namespace app
