#pragma once
// The client side of the global phone book: the connection step and the receive step that
// the worker runs on every pass, and the send operations the windows call. Received contacts
// and notes go to the GlobalStore; anything for the user goes to the BookView.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "globalbook/BookNotices.h"
#include "globalbook/BookSettings.h"
#include "globalbook/Client_conn.h"
#include "globalbook/GlobalStore.h"
#include "globalbook/Messages.h"
#include "globalbook/StopSignal.h"

namespace globalbook {

class GlobalBookClient {
public:
    GlobalBookClient(ClientConn& conn, const BookSettingsSource& settings, GlobalStore& store, BookView& view)
        : conn_(conn), settings_(settings), store_(store), view_(view)
    {
    }

    enum class PassOutcome {
        Busy,           // something happened: run the next pass at once
        Idle,           // nothing to do: sleep until something happens
        ConnectFailed,  // the server could not be reached: wait before trying again
    };
    // One worker pass: the connection step, then the receive step, which handles every
    // complete message waiting, in order. `stop` ends a connect that is still waiting.
    PassOutcome runPass(const StopSignal* stop = nullptr);
    // The receive step's action for one message taken off the link, as runPass does it, with
    // its changes handed on at once. Ignored once the book is disabled.
    void handleMessage(std::string_view payload);

    // Called from the user-interface thread. The message waits in the send buffer until the
    // worker's next pass; false when the buffer is full and it was dropped.
    bool sendAddContact(const ContactBody& contact);
    bool sendEditContact(std::int32_t globalId, const ContactBody& contact);
    bool sendDeleteContact(std::int32_t globalId);
    bool sendSetNote(std::int32_t globalId, std::string_view text);
    // Asks for the whole list again (the phone book window was closed without saving). Sent
    // only on a link whose VersionReply has come; without one the reply to come brings the
    // list, and this returns true with nothing queued.
    bool sendListRequest();

    // The worker's sleep between passes: until the server's link has work, a message is
    // queued, the link is closed, wake() is called, or `limit` has passed (none: no limit).
    // New settings reach a sleeping worker that way too: whoever changes them closes the link
    // (the options dialog does) or calls wake().
    void waitForWork(std::optional<std::chrono::milliseconds> limit);
    // Ends the worker's sleep, from any thread.
    void wake() { conn_.wake(); }

    // The remote book is switched on, has not been refused for its version, and is connected.
    bool linkUsable() const;
    bool bookEnabled() const { return bookEnabled_.load(); }

private:
    bool connectIfNeeded(const BookSettings& settings, const StopSignal* stop);
    bool receiveStep(const BookSettings& settings);
    void linkDropped();
    void handle(std::string_view payload);
    void checkVersion(const ServerMessage& message);
    void apply(const ServerMessage& message);
    void applyResult(const OperationResult& result);
    void removeAllGlobals();
    void flushContacts();
    void finishChanges();

    ClientConn& conn_;
    const BookSettingsSource& settings_;
    GlobalStore& store_;
    BookView& view_;

    // A worker told to stop may still finish its pass while the next one starts: passes
    // never overlap.
    std::mutex passMutex_;
    std::atomic<bool> bookEnabled_{true};  // false for the rest of the run after a version mismatch
    bool versionOk_ = false;               // the last VersionReply carried our version
    bool listComplete_ = false;            // a ListEnd arrived since the global contacts last went
    bool bookChanged_ = false;             // the view must hear of it at the end of the pass
    // Contacts received in a row are handed to the store together, so that a list of
    // thousands is sorted and filtered once per pass rather than once per contact.
    std::vector<GlobalContact> pendingContacts_;
};

}  // namespace globalbook
