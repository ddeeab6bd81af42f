// The receiving end of PbxProtocol: which receiver gets a frame, and the handlers for the
// events that no other part owns (login reply layout, numbering table, call-queue list,
// password result, setting reports, firmware version).
#include <cstdio>

#include "common/Cp1250.h"
#include "pbx/PbxDefaults.h"
#include "pbx/PbxProtocol.h"

namespace pbx {

namespace {

constexpr int kLoginReplyLine = 0xFF;

// The text read as a signed decimal number the way the PBX's firmware writes it: leading
// blanks, an optional sign, digits up to the first other character; saturated.
int signedDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL) {
            value = 2147483647LL;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool PbxProtocol::dispatch(const EventFrame& f, bool loggedIn, PbxEvents& events)
{
    if (f.kind == 'F' && f.isLoginReply()) {
        onLoginReply(f, events);
        return true;
    }
    if (!loggedIn) {
        return false;
    }
    if (f.kind == '4') {
        onNumberingEntry(f, events);
        return true;
    }
    if (f.kind != 'F') {
        return false;
    }
    const bool aboutThisLogin = f.line == login_.terminalId;
    switch (f.code) {
        case 0:
            events.onCityLineState(f);
            return true;
        case 1:
            events.onInternalLineState(f);
            return true;
        case 4:
            events.onConferenceState(f);
            return true;
        case 7:
            if (f.line == 1) {
                events.onLogoutEvent();
            }
            return true;
        case 8:
            events.onWaitingCalls(f);
            return true;
        case 11:  // 'B'
            events.onCallAccepted(f);
            return true;
        case 13:  // 'D'
            events.onHeldCall(f);
            return true;
        case 18:  // 'I'
            if (aboutThisLogin) {
                onCallQueueList(f, events);
            }
            return true;
        case 20:  // 'K'
            if (aboutThisLogin && login_.isForeign(f)) {
                events.onForeignLogin();
            } else {
                events.onDialResult(f);
            }
            return true;
        case 21:  // 'L'
            if (aboutThisLogin) {
                events.onPasswordResult(f.payloadAt(0) == '1');
            }
            return true;
        case 22:  // 'M'
            if (aboutThisLogin) {
                onSettingReport(f, events);
            }
            return true;
        case 31:  // 'V'
            onFirmwareVersion(f, events);
            return true;
        case 35:  // 'Z'
            if (f.line == login_.ownLine) {
                events.onLogoutEvent();
            }
            return true;
        default:
            return true;
    }
}

void PbxProtocol::onLoginReply(const EventFrame& f, PbxEvents& events)
{
    if (f.line != kLoginReplyLine || !queue_.loginPending()) {
        return;
    }
    queue_.setLoginPending(false);
    const LoginReply reply = parseLoginReply(f);
    if (reply.accepted()) {
        login_ = reply.values;
        settings_.numberHiding = reply.values.numberHiding;
    }
    events.onLoginReply(reply);
}

void PbxProtocol::onNumberingEntry(const EventFrame& f, PbxEvents& events)
{
    // The line byte is the numbering address; two addresses per entry.
    if (f.code != 1 || f.line > 63) {
        return;
    }
    events.onNumberingEntry(f.line / 2, signedDecimal(f.payloadCut()));
}

void PbxProtocol::onCallQueueList(const EventFrame& f, PbxEvents& events)
{
    if (login_.isForeign(f)) {
        events.onForeignLogin();
        return;
    }
    CallQueueList list;
    // A zero length byte is an empty list, whatever bytes follow it in the datagram.
    const std::string_view p = f.lengthByte == 0 ? std::string_view() : f.payload();
    for (std::size_t i = 0; i < 16 && 2 * i + 1 < p.size(); ++i) {
        const int number = decimalAt(p, 2 * i, 2);
        if (number >= 10 && number <= 25) {
            list.waiting[static_cast<std::size_t>(number - 10)] = true;
            list.any = true;
        }
    }
    settings_.callQueue = list;
    events.onCallQueueList(list);
}

void PbxProtocol::onSettingReport(const EventFrame& f, PbxEvents& events)
{
    const std::string_view p = f.payload();
    const int code = decimalAt(p, 1, 2);
    const bool on = f.payloadAt(3) == '1';
    switch (code) {
        case 3: {
            const std::string_view number = p.size() > 3 ? p.substr(3) : std::string_view();
            if (number != "00") {
                events.onPickupNumber(common::cp1250::toUtf8(number));
            }
            break;
        }
        case 4:
        case 5: {
            const int target = on ? decimalAt(p, 4, 2) : 0;
            int& reported = code == 4 ? settings_.permanentRedirect : settings_.temporaryRedirect;
            int& other = code == 4 ? settings_.temporaryRedirect : settings_.permanentRedirect;
            reported = target;
            // The two redirects exclude each other; during the synchronisation both are asked in
            // turn, and the "off" answer for one must not clear the other.
            if (!(synchronising() && target == 0)) {
                other = 0;
            }
            events.onRedirectTargets(settings_.permanentRedirect, settings_.temporaryRedirect);
            break;
        }
        case 9:
            settings_.numberHiding = on;
            events.onNumberHiding(on);
            break;
        default:
            break;
    }
}

void PbxProtocol::onFirmwareVersion(const EventFrame& f, PbxEvents& events)
{
    const std::string_view p = f.payload();
    const int major = decimalAt(p, 0, 2);
    const int minor = decimalAt(p, 2, 2);
    char version[24];
    std::snprintf(version, sizeof version, "%i.%i", major, minor);
    settings_.pbxVersion = version;
    if (major == kClientMajor) {
        events.onFirmwareSupported(settings_.pbxVersion);
    } else {
        events.onVersionMismatch(major, minor);
    }
}

}  // namespace pbx
