#pragma once
// What the worker needs of the configuration, read as one consistent snapshot per pass
// while the options dialog may be changing it on the other thread.
#include <cstdint>
#include <string>

namespace globalbook {

struct BookSettings {
    bool remoteBookOn = false;
    std::string serverAddress = "127.0.0.1";
    std::uint16_t serverPort = 6589;
};

class BookSettingsSource {
public:
    virtual ~BookSettingsSource() = default;
    // Called on the worker thread: must never hand out a half-written address.
    virtual BookSettings globalBookSettings() const = 0;
};

}  // namespace globalbook
