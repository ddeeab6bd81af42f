#include "ui/alert/CallAlert.h"

#include <cstdio>

#include "app/AlertText.h"

namespace ui {

namespace {

QString plain(const std::string& text)
{
    const std::string s = app::withoutMarkup(text);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .trimmed();
}

}  // namespace

CallAlert::Kind CallAlert::kindForPlatform(const QString& platformName)
{
    return platformName.startsWith(QStringLiteral("wayland")) ? Kind::Notification : Kind::Window;
}

CallAlert::CallAlert(Kind kind, AlertDesktop desktop, const std::function<QDBusConnection()>& bus,
                     QObject* parent)
    : QObject(parent),
      kind_(kind),
      desktop_(desktop),
      window_(std::make_unique<TFormAlert>(std::move(desktop)))
{
    connect(window_.get(), &TFormAlert::clicked, this, &CallAlert::activated);
    if (kind_ == Kind::Notification) {
        notification_ = std::make_unique<DesktopNotification>(bus());
        connect(notification_.get(), &DesktopNotification::activated, this, &CallAlert::activated);
        connect(notification_.get(), &DesktopNotification::failed, this, [this] {
            std::fprintf(stderr, "rovizov: no desktop notification service; the alert is a window\n");
            kind_ = Kind::Window;
            if (!lastFirst_.empty() || !lastSecond_.empty()) {
                window_->showAlert(lastFirst_, lastSecond_);
            }
        });
    }
}

CallAlert::~CallAlert() = default;

std::pair<QString, QString> CallAlert::notificationTexts(const std::string& first, const std::string& second)
{
    const QString a = plain(first);
    const QString b = plain(second);
    return a.isEmpty() ? std::pair{b, QString()} : std::pair{a, b};
}

void CallAlert::show(const std::string& first, const std::string& second)
{
    // The exchange repeats its reports of waiting calls; a repeat must neither start the slide
    // again nor bring back an alert the user has put away.
    if (first == lastFirst_ && second == lastSecond_) {
        return;
    }
    lastFirst_ = first;
    lastSecond_ = second;
    if (kind_ == Kind::Window) {
        window_->showAlert(first, second);
        return;
    }
    const auto [summary, body] = notificationTexts(first, second);
    // Nothing to say, or the user is already looking at the telephone.
    if (summary.isEmpty() || (desktop_.phoneActive && desktop_.phoneActive())) {
        notification_->withdraw();
        return;
    }
    notification_->show(summary, body);
}

void CallAlert::hide()
{
    window_->hideAlert();
    if (notification_) {
        notification_->withdraw();
    }
}

}  // namespace ui
