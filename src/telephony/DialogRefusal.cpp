#include "telephony/DialogRefusal.h"

#include "telephony/Linie.h"

namespace telephony {

bool allDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

int integerValue(std::string_view text)
{
    if (text.empty() || !allDigits(text)) {
        return 0;
    }
    return leadingNumber(text);
}

bool isExtensionText(std::string_view text)
{
    return !text.empty() && allDigits(text) && isInternalNumber(leadingNumber(text));
}

Check pickedExtension(std::string_view number, int ownNumber, std::string_view caption,
                      std::string_view invalid, std::string_view own)
{
    if (!isExtensionText(number)) {
        return refuse(caption, invalid);
    }
    if (integerValue(number) == ownNumber) {
        return refuse(caption, own);
    }
    return std::nullopt;
}

}  // namespace telephony
