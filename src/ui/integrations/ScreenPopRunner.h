#pragma once
// Carries out a screen pop: the program is started on its own (detached, so it outlives
// nothing of the telephone and the telephone never waits for it) with its arguments exactly
// as the template's words gave them, never through a shell; an address goes to the desktop's
// browser.
#include <QString>
#include <QUrl>
#include <functional>

#include "app/ScreenPop.h"

namespace ui {

class ScreenPopRunner {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    explicit ScreenPopRunner(UrlOpener openUrl) : openUrl_(std::move(openUrl)) {}

    // False when nothing could be started; `problem` then says why (for stderr).
    bool run(const app::ScreenPopAction& action, QString* problem = nullptr) const;

private:
    UrlOpener openUrl_;
};

}  // namespace ui
