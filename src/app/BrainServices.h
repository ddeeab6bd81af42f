#pragma once
// Work that lives beside the brain and that the brain only triggers: the global phone book
// worker, which runs while a user is logged in, and the update report, which is due whenever
// the exchange reports firmware this client supports. The brain calls poll() once per pass;
// nothing here may block.
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace app {

class BrainServices {
public:
    virtual ~BrainServices() = default;
    // The exchange accepted a login.
    virtual void startGlobalBook() {}
    // The user logged out, cancelled the login, or the exchange took the extension away.
    virtual void stopGlobalBook() {}
    // The exchange runs firmware "%i.%i" of our major version: report the versions in use.
    virtual void firmwareSupported(const std::string& /*pbxVersion*/) {}

    // One step of whatever is running.
    virtual void poll() {}
    // When the next step is due without any socket waking the shell; nothing: not before.
    virtual std::optional<platform::Tick> nextDue(platform::Tick /*now*/) const { return std::nullopt; }
    // Descriptors whose readiness should run a pass.
    virtual std::vector<int> watchedSockets() const { return {}; }
};

}  // namespace app
