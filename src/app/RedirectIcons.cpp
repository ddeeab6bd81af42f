#include "app/RedirectIcons.h"

namespace app {

namespace {

constexpr int kFirstExtension = 10;
constexpr int kLastExtension = 25;

bool isExtension(int code)
{
    return code >= kFirstExtension && code <= kLastExtension;
}

}  // namespace

void RedirectIcons::follow(int temporary, int permanent)
{
    if (temporary != temporary_ && isExtension(temporary)) {
        temporaryPicture_ = slot::FirstTemporaryRedirect + temporary - kFirstExtension;
    }
    if (permanent != permanent_ && isExtension(permanent)) {
        permanentPicture_ = slot::FirstPermanentRedirect + permanent - kFirstExtension;
    }
    temporary_ = temporary;
    permanent_ = permanent;
}

}  // namespace app
