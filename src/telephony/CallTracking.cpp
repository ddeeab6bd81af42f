#include "telephony/CallTracking.h"

#include "common/Utf8.h"

namespace telephony {

void CallTracking::setCallerNumber(const std::string& n)
{
    callerNumber = std::string(common::utf8::truncate(n, kMaxCallerNumber));
}

void CallTracking::setCurrentNumber(const std::string& n)
{
    currentNumber = std::string(common::utf8::truncate(n, kMaxCurrentNumber));
}

void CallTracking::setConnectedNumber(const std::string& n)
{
    connectedNumber = std::string(common::utf8::truncate(n, kMaxConnectedNumber));
}

}  // namespace telephony
