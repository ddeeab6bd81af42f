#include "ui/integrations/ScreenPopRunner.h"

#include <QProcess>
#include <QStringList>

namespace ui {

bool ScreenPopRunner::run(const app::ScreenPopAction& action, QString* problem) const
{
    const QString target = QString::fromStdString(action.target);
    if (action.url) {
        const QUrl url(target, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty()) {
            if (problem != nullptr) {
                *problem = QStringLiteral("not a valid address: %1").arg(target);
            }
            return false;
        }
        const bool opened = openUrl_ && openUrl_(url);
        if (!opened && problem != nullptr) {
            *problem = QStringLiteral("no program opened %1").arg(url.toString());
        }
        return opened;
    }
    QStringList arguments;
    for (const std::string& a : action.arguments) {
        arguments << QString::fromStdString(a);
    }
    if (target.isEmpty() || !QProcess::startDetached(target, arguments)) {
        if (problem != nullptr) {
            *problem = QStringLiteral("cannot start %1").arg(target);
        }
        return false;
    }
    return true;
}

}  // namespace ui
