#include "app/CallIntegrations.h"

#include "app/View.h"
#include "common/Globals.h"

namespace app {

MissedCallNotice missedCallNotice(const std::string& number, const std::string& name,
                                  const common::CallTime& when, const common::CallTime& today)
{
    MissedCallNotice n;
    n.summary = "Nieodebrane połączenie";
    const std::string shownNumber = number.empty() ? "numer nieznany" : number;
    n.body = name.empty() || name == number ? shownNumber : name + "\n" + shownNumber;
    n.body += "\n" + common::formatCallTime(when, today);
    return n;
}

void CallIntegrations::setSettings(const IntegrationSettings& settings)
{
    settings_ = settings;
    template_ = parseScreenPopTemplate(settings_.screenPopTemplate);
    if (!settings_.missedCallNotices) {
        unseen_ = 0;
    }
    showCount();
}

void CallIntegrations::callRinging(const std::string& number, const std::string& name)
{
    if (popped_ || number.empty()) {
        return;
    }
    popped_ = true;
    if (settings_.screenPop && template_.ok()) {
        view_.runScreenPop(screenPopAction(template_, number, name));
    }
}

void CallIntegrations::missedCall(const std::string& number, const std::string& name,
                                  const common::CallTime& when, const common::CallTime& today)
{
    if (!settings_.missedCallNotices) {
        return;
    }
    ++unseen_;
    const MissedCallNotice n = missedCallNotice(number, name, when, today);
    view_.notifyMissedCall(n.summary, n.body);
    showCount();
}

void CallIntegrations::seen()
{
    unseen_ = 0;
    showCount();
}

void CallIntegrations::loggedOut()
{
    popped_ = false;
    seen();
}

void CallIntegrations::showCount()
{
    if (badge_ != unseen_) {
        badge_ = unseen_;
        view_.setMissedBadge(badge_);
    }
}

}  // namespace app
