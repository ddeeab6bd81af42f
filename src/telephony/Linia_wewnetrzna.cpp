#include "telephony/Linia_wewnetrzna.h"

namespace telephony {

WaitingCall WaitingCall::fromRaw(std::int32_t raw)
{
    return WaitingCall{raw > 50 ? raw - 50 : raw, raw < 50};
}

void LiniaWewnetrzna::setState(std::int32_t s)
{
    altOffHook_ = (s == kAltOffHook);
    state_ = altOffHook_ ? kOffHook : s;
}

void LiniaWewnetrzna::markAbsent()
{
    state_ = kAbsent;
    dnd_ = false;
    numberSlot_ = 0;
    waiting2_ = WaitingCall::fromRaw(0);
    waiting3_ = WaitingCall::fromRaw(0);
}

}  // namespace telephony
