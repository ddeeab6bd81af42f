#pragma once
// Event frames built from the exchange's state: line, city-line, waiting-call and
// conference reports, the login reply, the firmware version and numbering-table entries.
#include <string>

#include "Exchange.h"
#include "Frame.h"
#include "Logins.h"
#include "Users.h"

namespace pbxsim {

Frame lineReport(const Exchange& ex, const Logins& logins, int line);
Frame cityReport(const Exchange& ex, int city);
Frame waitingReport(const Exchange& ex, const Logins& logins, int line);
Frame conferenceReport(const Exchange& ex, int n);
Frame numberingReport(const Exchange& ex, int address, const std::string& loginCode);
Frame versionReport(int major, int minor);

// The three login replies: accepted, wrong user ID or password, no telephone at the extension.
Frame loginAccepted(const Login& login, const User& user, int number);
Frame loginRefused();
Frame loginNoTelephone();

// A report for one login: setting ('M'), held call ('D'), dial result ('K'), queue list ('I').
Frame loginReport(const Login& login, char event, std::string payload);

// Waiting-call value on the link: the party, raised by 50 while the caller is on the line.
int waitingValue(const Waiting& w);

}  // namespace pbxsim
