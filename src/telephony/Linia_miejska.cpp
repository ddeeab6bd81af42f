#include "telephony/Linia_miejska.h"

#include "common/Utf8.h"

namespace telephony {

void LiniaMiejska::setNumber(std::string_view utf8)
{
    number_ = std::string(common::utf8::truncate(utf8, kMaxNumber));
}

void LiniaMiejska::reset()
{
    state_ = kUnknown;
    connectedExtension_ = 0;
    number_.clear();
}

}  // namespace telephony
