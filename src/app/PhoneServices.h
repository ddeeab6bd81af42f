#pragma once
// The brain's services in the program: the update reports run here, and the global phone
// book worker is started and stopped through the hooks the program wires in (the worker
// itself lives with the global phone book).
#include <functional>

#include "app/BrainServices.h"
#include "app/UpdateCheck.h"

namespace app {

struct GlobalBookHooks {
    std::function<void()> start;
    std::function<void()> stop;
};

class PhoneServices final : public BrainServices {
public:
    PhoneServices(UpdateCheck& updates, GlobalBookHooks book) : updates_(updates), book_(std::move(book)) {}

    void startGlobalBook() override;
    void stopGlobalBook() override;
    void firmwareSupported(const std::string& pbxVersion) override { updates_.start(pbxVersion); }
    void poll() override { updates_.poll(); }
    std::optional<platform::Tick> nextDue(platform::Tick now) const override { return updates_.nextDue(now); }
    std::vector<int> watchedSockets() const override { return updates_.fds(); }

private:
    UpdateCheck& updates_;
    GlobalBookHooks book_;
};

}  // namespace app
