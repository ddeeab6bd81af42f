#pragma once
// Caller identification and the call lists, as the line model needs them. The application
// puts the phone book and the three call histories behind this interface.
#include <optional>
#include <string>
#include <string_view>

namespace telephony {

// A contact that matched a number.
struct CallerId {
    std::string firstName;
    std::string lastName;
    std::string company;
    std::string label;  // the description of the matching number ("Komórka", ...)
};

class CallerDirectory {
public:
    virtual ~CallerDirectory() = default;
    // The contact owning `number`; `cityCall` when the call runs over a city line.
    virtual std::optional<CallerId> lookup(std::string_view number, bool cityCall) const = 0;

    // Each entry is stamped, named from the phone book and the list saved at once.
    virtual void addMissed(const std::string& number) = 0;
    virtual void addReceived(const std::string& number) = 0;
    // With `mergePrefix`, a number reported digit by digit updates the newest entry
    // instead of adding one per digit.
    virtual void addDialled(const std::string& number, bool mergePrefix) = 0;
};

// "First Last, Company" as the display and the alert name a contact.
std::string contactName(const CallerId& c, bool withLabel);
// The contact's name for `number`, or the number itself when no contact has it.
std::string partyText(const CallerDirectory& dir, const std::string& number, bool cityCall, bool withLabel);

}  // namespace telephony
