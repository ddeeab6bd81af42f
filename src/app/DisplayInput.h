#pragma once
// Everything the display's content depends on, gathered once per frame. FaceFrameBuilder fills
// it from the brain and the data objects; tests fill it directly.
#include <array>
#include <string>
#include <vector>

#include "common/CallTime.h"

namespace data {
class HistoriaRozmow;
class KsiazkaTel;
}  // namespace data

namespace app {

// Who takes part in the conference the user is in, as the conference handling reports it.
// Members are texts as the display names them: extension numbers, or a city line's number
// ("miejska" when the city line has none).
struct WaitingCallRow {
    bool present = false;
    bool offline = false;
};

struct DisplayInput {
    int mode = 0;
    // The question and the soft-key captions of the last question.
    std::string question;
    std::string leftLabel;
    std::string rightLabel;

    // Overrides, first one that applies wins.
    bool synchronising = false;
    int syncPercent = 0;
    std::string hoverText;         // styled
    std::string connectionStatus;  // searching for or reconnecting to the exchange
    bool noRights = false;         // the exchange refused a function a moment ago

    std::string statusText;  // mode 1
    std::string typedNumber;
    bool autoRedial = false;
    std::string lastDialled;      // what AutoRedial dials
    std::string currentNumber;    // the call being set up
    int lookupLength = 0;         // the length at which the dialled number matched a contact
    std::string connectedNumber;  // the other party of the call in progress
    bool partyOverCityLine = false;
    std::array<WaitingCallRow, 2> waiting{};  // the second and third call
    int waitingSelection = 0;                 // 0 none, 1 second call, 2 third call
    std::string callInfo;                     // styled, mode 16
    std::string conferenceText;               // mode 18, styled: the conference model writes it
    std::string queueFullNumber;
    std::string redirectNumber;
    int missedCount = 0;
    std::string groupName;

    // Lists: the call histories and the phone book's view keep their own selection.
    const data::HistoriaRozmow* missed = nullptr;
    const data::HistoriaRozmow* received = nullptr;
    const data::HistoriaRozmow* dialled = nullptr;
    const data::KsiazkaTel* book = nullptr;
    std::string bookFilter;        // the letters typed in the phone book list
    int contactNumberRow = 0;      // the selected number of the selected contact (mode 24)
    bool selectingNumber = false;  // a number is being picked for another purpose
    common::CallTime today;        // call times of this date read "dzisiaj"
};

}  // namespace app
