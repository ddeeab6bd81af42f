#include "telephony/CallerDirectory.h"

namespace telephony {

std::string contactName(const CallerId& c, bool withLabel)
{
    std::string out = c.firstName;
    if (!c.firstName.empty() && !c.lastName.empty()) {
        out += ' ';
    }
    out += c.lastName;
    if (withLabel && !c.label.empty()) {
        out += " (" + c.label + ")";
    }
    if (!c.company.empty()) {
        out += out.empty() ? c.company : ", " + c.company;
    }
    return out;
}

std::string partyText(const CallerDirectory& dir, const std::string& number, bool cityCall, bool withLabel)
{
    if (number.empty()) {
        return {};
    }
    const std::optional<CallerId> c = dir.lookup(number, cityCall);
    if (!c) {
        return number;
    }
    std::string name = contactName(*c, withLabel);
    return name.empty() ? number : name;
}

}  // namespace telephony
