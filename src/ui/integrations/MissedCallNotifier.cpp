#include "ui/integrations/MissedCallNotifier.h"

#include "ui/alert/DesktopNotification.h"

namespace ui {

MissedCallNotifier::MissedCallNotifier(BusSource bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
}

MissedCallNotifier::~MissedCallNotifier() = default;

void MissedCallNotifier::notify(const QString& summary, const QString& body)
{
    auto* n = new DesktopNotification(bus_(), this, NotificationStyle{1, -1});
    connect(n, &DesktopNotification::activated, this, &MissedCallNotifier::activated);
    // Without a notification service there is nothing to keep it for.
    connect(n, &DesktopNotification::failed, this, [this, n] {
        std::erase(shown_, n);
        n->deleteLater();
    });
    n->show(summary, body);
    shown_.push_back(n);
    if (shown_.size() > kKept) {
        shown_.front()->deleteLater();
        shown_.pop_front();
    }
}

}  // namespace ui
