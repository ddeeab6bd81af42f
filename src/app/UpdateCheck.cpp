#include "app/UpdateCheck.h"

#include <algorithm>
#include <utility>

namespace app {

UpdateCheck::UpdateCheck(const platform::Clock& clock, std::string host, std::uint16_t port,
                         std::uint32_t timeoutMs)
    : clock_(clock), host_(std::move(host)), port_(port), timeoutMs_(timeoutMs)
{
}

void UpdateCheck::start(const std::string& pbxVersion)
{
    if (reports_.size() >= kMaxRunning) {
        return;
    }
    reports_.push_back(std::make_unique<pbx::UpdateReport>(pbxVersion, clock_, host_, port_, timeoutMs_));
    ++started_;
}

void UpdateCheck::poll()
{
    std::erase_if(reports_, [](const std::unique_ptr<pbx::UpdateReport>& r) { return r->poll(); });
}

std::optional<platform::Tick> UpdateCheck::nextDue(platform::Tick now) const
{
    if (reports_.empty()) {
        return std::nullopt;
    }
    return now + kStepMs;
}

std::vector<int> UpdateCheck::fds() const
{
    std::vector<int> out;
    for (const std::unique_ptr<pbx::UpdateReport>& r : reports_) {
        if (r->fd() >= 0) {
            out.push_back(r->fd());
        }
    }
    return out;
}

}  // namespace app
