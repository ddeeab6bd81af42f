#pragma once
// The global phone book worker as the program runs it: made at each accepted login, told to
// stop at logout (returns at once), destroyed (joined) before the next one is made or at
// exit. What the worker has to tell the user is posted to the GUI thread. The phone book's
// windows send their changes through it (data::GlobalBookLink).
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

#include "data/GlobalBookLink.h"
#include "globalbook/BookNotices.h"
#include "globalbook/Client_conn.h"
#include "globalbook/ConfigSettings.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Unitnetworktasks.h"

namespace ui {

// The worker's notices, handed to `notice` and `changed` on the thread of `receiver`. Changes
// reported in a burst (a list of thousands of contacts and notes) reach the GUI thread as one.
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
    // Shared with the call on its way, which may run after this object is gone.
    std::shared_ptr<std::atomic<bool>> changePending_ = std::make_shared<std::atomic<bool>>(false);
};

// The store the worker writes to: the phone book and the notes, and a notice to the view
// whenever a global note changes as well (the popup note may be showing it).
class NoticingStore final : public globalbook::GlobalStore {
public:
    NoticingStore(globalbook::GlobalStore& store, globalbook::BookView& view) : store_(store), view_(view) {}
    void addGlobalContacts(std::span<const globalbook::GlobalContact> contacts) override;
    void removeGlobalContact(std::int32_t globalId) override;
    void removeGlobalContacts() override;
    void globalListComplete() override;
    void setGlobalNote(std::int32_t globalId, std::string_view text) override;

private:
    globalbook::GlobalStore& store_;
    globalbook::BookView& view_;
};

class GlobalBookRunner final : public data::GlobalBookLink {
public:
    GlobalBookRunner(const data::Konfiguracja& config, data::KsiazkaTel& book, data::Notatki& notes,
                     globalbook::BookView& view);
    ~GlobalBookRunner() override;

    void start();
    void requestStop();
    // New settings of the global book: the link is closed and the worker woken, so that its
    // next pass connects with them (a worker that is not running connects at the next login).
    void restartLink();
    // Stops and joins the worker (exit).
    void stopAndJoin();
    bool running() const { return worker_ && !worker_->stopRequested(); }
    bool exists() const { return worker_ != nullptr; }
    globalbook::ClientConn& connection() { return conn_; }

    // --- data::GlobalBookLink: what the phone book's windows send ---
    bool usable() const override;
    void sendAddContact(const data::Kontakt& contact) override;
    void sendEditContact(std::int32_t globalId, const data::Kontakt& contact) override;
    void sendDeleteContact(std::int32_t globalId) override;
    void sendSetNote(std::int32_t globalId, std::string_view text) override;
    void requestList() override;

private:
    globalbook::ConfigSettings settings_;
    globalbook::DataStore store_;
    NoticingStore noticing_;
    globalbook::ClientConn conn_;
    globalbook::GlobalBookClient client_;
    std::unique_ptr<globalbook::TNetworkTasks> worker_;
};

}  // namespace ui
