#pragma once
// The two redirect icons of the status row. Each shows the picture of the extension its
// redirect leads to; a target outside the extensions keeps the picture shown before, so the
// icon still says that a redirect is on.
#include "app/FaceLayout.h"

namespace app {

class RedirectIcons {
public:
    // The targets as the exchange last reported them (0 = off). The exchange's reports
    // already keep the two redirects from being on together.
    void follow(int temporary, int permanent);

    int temporaryPicture() const { return temporaryPicture_; }
    int permanentPicture() const { return permanentPicture_; }
    bool temporaryVisible() const { return temporary_ != 0; }
    bool permanentVisible() const { return permanent_ != 0; }

private:
    int temporary_ = 0;
    int permanent_ = 0;
    int temporaryPicture_ = slot::FirstTemporaryRedirect;
    int permanentPicture_ = slot::FirstPermanentRedirect;
};

}  // namespace app
