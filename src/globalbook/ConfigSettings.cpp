#include "globalbook/ConfigSettings.h"

namespace globalbook {

BookSettings ConfigSettings::globalBookSettings() const
{
    const data::GlobalBookSettings s = config_.globalBookSettings();
    return BookSettings{s.remoteBookOn, s.serverAddress, s.serverPort};
}

}  // namespace globalbook
