#pragma once
// The update reports: each supported firmware report sends one HTTP request to the update
// server and forgets the answer. A report advances a step per pass and gives up after a
// bounded time, so neither a slow nor a dead server holds the telephone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pbx/PbxDefaults.h"
#include "pbx/UpdateReport.h"
#include "platform/Clock.h"

namespace app {

class UpdateCheck {
public:
    // Reports still running when more are asked for: later ones are dropped (each says the
    // same as the ones running).
    static constexpr std::size_t kMaxRunning = 4;
    // Steps while the name is looked up or the connection is made need a pass this often; an
    // answer wakes the shell by itself. Nobody waits for the report, so a slow pace costs
    // nothing, while a fast one would wake the telephone many times a second after each login.
    static constexpr std::uint32_t kStepMs = 100;

    explicit UpdateCheck(const platform::Clock& clock, std::string host = std::string(pbx::kUpdateHost),
                         std::uint16_t port = pbx::kUpdatePort,
                         std::uint32_t timeoutMs = pbx::UpdateReport::kDefaultTimeoutMs);

    // Starts a report of our version and `pbxVersion` ("%i.%i").
    void start(const std::string& pbxVersion);
    void poll();
    bool running() const { return !reports_.empty(); }
    std::size_t started() const { return started_; }
    std::optional<platform::Tick> nextDue(platform::Tick now) const;
    std::vector<int> fds() const;

private:
    const platform::Clock& clock_;
    std::string host_;
    std::uint16_t port_;
    std::uint32_t timeoutMs_;
    std::vector<std::unique_ptr<pbx::UpdateReport>> reports_;
    std::size_t started_ = 0;
};

}  // namespace app
