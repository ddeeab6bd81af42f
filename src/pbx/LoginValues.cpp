#include "pbx/LoginValues.h"

#include <algorithm>

#include "common/Cp1250.h"

namespace pbx {

namespace {

std::uint8_t byteAt(const EventFrame& f, std::size_t payloadPos)
{
    return static_cast<std::uint8_t>(f.payloadAt(payloadPos));
}

}  // namespace

std::string_view LoginValues::loginCodeText() const
{
    return {loginCode.data(),
            static_cast<std::size_t>(std::find(loginCode.begin(), loginCode.end() - 1, '\0') -
                                     loginCode.begin())};
}

LoginReply parseLoginReply(const EventFrame& f)
{
    LoginReply reply;
    reply.result = f.payloadAt(0);
    if (!reply.accepted()) {
        return reply;
    }
    LoginValues& v = reply.values;
    const std::string_view code = f.loginCode();
    std::copy(code.begin(), code.end(), v.loginCode.begin());
    // Bytes, not characters: 0..255 so that a terminal number above 127 still matches the
    // line byte of the frames addressed to it.
    v.terminalId = byteAt(f, 1);
    v.ownLine = byteAt(f, 2);
    v.ownNumber = byteAt(f, 3);
    v.numberHiding = f.payloadAt(4) == '1';
    for (std::size_t i = 0; i < v.keyPorts.size(); ++i) {
        v.keyPorts[i] = byteAt(f, 5 + i);
    }
    v.permissionBits = byteAt(f, 9);
    v.permissionBit0 = (v.permissionBits & 0x01) != 0;
    v.pickupAllowed = (v.permissionBits & 0x08) != 0;
    v.conferenceAllowed = (v.permissionBits & 0x20) != 0;
    v.intrusionAllowed = (v.permissionBits & 0x40) != 0;
    v.dndAllowed = (v.permissionBits & 0x80) != 0;
    // The text follows the binary fields, so it is read from its own position: a zero
    // permission byte must not hide it.
    const std::string_view text = f.textFrom(EventFrame::kPayloadStart + 10);
    if (f.lengthByte > 1) {
        const std::size_t limit = static_cast<std::size_t>(f.lengthByte) - 1;
        v.text = common::cp1250::toUtf8(text.substr(0, limit));
    }
    return reply;
}

}  // namespace pbx
