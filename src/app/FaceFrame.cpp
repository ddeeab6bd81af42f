#include "app/FaceFrame.h"

#include "app/Brain.h"
#include "data/Konfiguracja.h"
#include "telephony/Linie.h"

namespace app {

namespace {

constexpr std::string_view kServiceText = "TRYB SERWISOWY";

int lampOffset(telephony::LampColour c)
{
    switch (c) {
        case telephony::LampColour::Grey:
            return 0;
        case telephony::LampColour::Green:
            return 1;
        case telephony::LampColour::Red:
            return 2;
    }
    return 0;
}

WaitingCallRow waitingRow(const telephony::WaitingCall& w)
{
    return {w.party != 0, w.offline};
}

}  // namespace

DisplayInput FaceFrameBuilder::displayInput(const FaceData& data, const common::CallTime& today)
{
    const Brain& b = data.brain;
    const DisplayModes& modes = b.modes();
    const telephony::CallTracking& calls = b.calls();
    DisplayInput in;
    in.mode = modes.displayMode();
    in.question = modes.question();
    in.leftLabel = modes.leftKey();
    in.rightLabel = modes.rightKey();
    in.synchronising = b.protocol().synchronising();
    in.syncPercent = b.protocol().syncPercent();
    in.connectionStatus = b.searchText();
    in.noRights = b.timers().noPermissionNotice();
    in.statusText = b.statusText();
    in.typedNumber = modes.typedNumber;
    in.autoRedial = b.timers().autoRedialActive();
    in.lastDialled = b.protocol().lastDialled();
    in.currentNumber = calls.currentNumber;
    in.lookupLength = calls.lookupLength;
    in.connectedNumber = calls.connectedNumber;
    if (const telephony::LiniaWewnetrzna* own = b.lines().internal(b.protocol().loginValues().ownLine)) {
        in.partyOverCityLine = own->connectedTo() >= telephony::Linie::kFirstCityRef;
        in.waiting = {waitingRow(own->waiting2()), waitingRow(own->waiting3())};
    }
    in.waitingSelection = modes.waitingSelection;
    in.callInfo = modes.callInfo;
    in.redirectNumber = modes.redirectNumber;
    in.missedCount = calls.missedCount;
    in.missed = &data.missed;
    in.received = &data.received;
    in.dialled = &data.dialled;
    in.book = &data.book;
    in.today = today;
    in.conferenceText = b.conferenceSummary();
    if (b.queueFullNumber() != 0) {
        in.queueFullNumber = std::to_string(b.queueFullNumber());
    }
    in.groupName = b.groupCall().name();
    in.hoverText = b.hoverText();
    in.bookFilter = b.bookFilter();
    in.contactNumberRow = b.contactNumberRow();
    in.selectingNumber = b.selectingNumber();
    return in;
}

std::string FaceFrameBuilder::statusText(const FaceData& data)
{
    const std::string& pbx = data.config.pbxName();
    const pbx::LoginValues& login = data.brain.protocol().loginValues();
    return "Centrala " + pbx.substr(0, pbx.find(' ')) + " - " + plainForMarkup(login.text) + " [" +
           std::to_string(login.ownNumber) + "]";
}

TextBlock FaceFrameBuilder::line(std::string_view text, const Rect& home, bool extended, bool* fallback) const
{
    // A text too wide for its place moves to the wider strip at the bottom.
    const bool wide = measurer_.width(text, kLinePx, style::Regular) > home.width();
    if (fallback != nullptr) {
        *fallback = wide;
    }
    return layoutLine(measurer_, wide ? rect::lineFallback(extended) : home, text, kLinePx, Align::Centre);
}

FaceFrame FaceFrameBuilder::build(const FaceData& data, bool extended, const FaceLooks& looks,
                                  const common::CallTime& today)
{
    FaceFrame f;
    f.extended = extended;
    f.background = backgroundFor(extended, data.brain.calls().offHook);
    f.statusLine = line(statusText(data), rect::statusLine(extended), extended, &f.statusInFallback);
    if (data.serviceMode) {
        f.serviceLine = line(kServiceText, rect::serviceLine(extended), extended, nullptr);
    }
    f.display = DisplayBuilder(measurer_, data.brain.directory()).build(displayInput(data, today));
    elements(data, f, looks);
    const int buttons = extended ? kMemoButtons : kMemoRows;
    const data::Konfiguracja::LabelBlock& labels = data.config.labelBlock();
    for (int b = 1; b <= buttons; ++b) {
        f.labels.push_back(layoutLine(measurer_, rect::memoLabel(b), labels[static_cast<std::size_t>(b - 1)],
                                      kTextPx, Align::Left));
    }
    return f;
}

void FaceFrameBuilder::elements(const FaceData& data, FaceFrame& f, const FaceLooks& looks)
{
    const Brain& b = data.brain;
    for (int e = 0; e < kElementCount; ++e) {
        SkinElement& s = f.elements[static_cast<std::size_t>(e)];
        const Place p = elementPlace(e, f.extended);
        s.x = p.x;
        s.y = p.y;
        s.picture = lookSlot(e, looks.of(memoKeyElement(e) >= 0 ? memoKeyElement(e) : e));
        s.visible = e < element::FirstExtendedMemo || e > element::LastMemo || f.extended;
    }
    auto at = [&f](int e) -> SkinElement& { return f.elements[static_cast<std::size_t>(e)]; };
    at(element::LeftSoftKey).disabled = !f.display.leftKeyEnabled;
    at(element::RightSoftKey).disabled = !f.display.rightKeyEnabled;
    for (int line = 0; line < 4; ++line) {
        at(element::FirstLamp + line).picture =
            slot::FirstLamp + 3 * line + lampOffset(b.cityLampColour(line + 1));
    }
    SkinElement& led = at(element::RingLed);
    led.picture = slot::RingLed;
    led.visible = b.timers().ringLamp();
    led.disabled = true;

    const pbx::PbxSettings& reported = b.protocol().settings();
    redirects_.follow(reported.temporaryRedirect, reported.permanentRedirect);
    at(element::TemporaryRedirect) = {redirects_.temporaryPicture(), at(element::TemporaryRedirect).x,
                                      at(element::TemporaryRedirect).y, redirects_.temporaryVisible(), false};
    at(element::PermanentRedirect) = {redirects_.permanentPicture(), at(element::PermanentRedirect).x,
                                      at(element::PermanentRedirect).y, redirects_.permanentVisible(), false};
    const telephony::LiniaWewnetrzna* own = b.lines().internal(b.protocol().loginValues().ownLine);
    const std::array<std::pair<int, bool>, 4> icons = {{
        {slot::HiddenNumber, reported.numberHiding},
        {slot::DoNotDisturb, own != nullptr && own->dnd()},
        {slot::Queue, reported.callQueue.any},
        {slot::Conference, b.conferenceIconVisible()},
    }};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SkinElement& icon = at(element::HiddenNumber + static_cast<int>(i));
        icon.picture = icons[i].first;
        icon.visible = icons[i].second;
    }
}

}  // namespace app
