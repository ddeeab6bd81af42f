#pragma once
// The global phone book worker as the program runs it: made at each accepted login, told to
// stop at logout (returns at once), destroyed (joined) before the next one is made or at
// exit. What the worker has to tell the user is posted to the GUI thread.
#include <QObject>
#include <functional>
#include <memory>

#include "globalbook/BookNotices.h"
#include "globalbook/Client_conn.h"
#include "globalbook/ConfigSettings.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Unitnetworktasks.h"

namespace ui {

// The worker's notices, handed to `notice` and `changed` on the thread of `receiver`.
class QueuedBookView final : public globalbook::BookView {
public:
    QueuedBookView(QObject* receiver, std::function<void(globalbook::Notice)> notice,
                   std::function<void()> changed)
        : receiver_(receiver), notice_(std::move(notice)), changed_(std::move(changed))
    {
    }
    void showNotice(globalbook::Notice notice) override;
    void phoneBookChanged() override;

private:
    QObject* receiver_;
    std::function<void(globalbook::Notice)> notice_;
    std::function<void()> changed_;
};

class GlobalBookRunner {
public:
    GlobalBookRunner(const data::Konfiguracja& config, data::KsiazkaTel& book, data::Notatki& notes,
                     globalbook::BookView& view);
    ~GlobalBookRunner();

    void start();
    void requestStop();
    // New settings of the global book: the link is closed and the worker woken, so that its
    // next pass connects with them (a worker that is not running connects at the next login).
    void restartLink();
    // Stops and joins the worker (exit).
    void stopAndJoin();
    bool running() const { return worker_ && !worker_->stopRequested(); }
    bool exists() const { return worker_ != nullptr; }

private:
    globalbook::ConfigSettings settings_;
    globalbook::DataStore store_;
    globalbook::ClientConn conn_;
    globalbook::GlobalBookClient client_;
    std::unique_ptr<globalbook::TNetworkTasks> worker_;
};

}  // namespace ui
