#include "globalbook/GlobalBookClient.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace globalbook {

namespace {

struct ResultNotice {
    MessageType type;
    std::uint32_t result;
    Notice notice;
};

// Results that the user hears of; every other (type, result) shows nothing, except that any
// non-zero NoteResult does.
constexpr ResultNotice kResultNotices[] = {
    {MessageType::AddResult, 1, Notice::AddDuplicate},
    {MessageType::EditResult, 1, Notice::EditDuplicate},
    {MessageType::EditResult, 2, Notice::EditNotFound},
    {MessageType::DeleteResult, 1, Notice::DeleteFailed},
    {MessageType::DeleteResult, 2, Notice::DeleteNotFound},
};

}  // namespace

GlobalBookClient::PassOutcome GlobalBookClient::runPass(const StopSignal* stop)
{
    std::lock_guard pass(passMutex_);
    const BookSettings settings = settings_.globalBookSettings();
    const bool reached = connectIfNeeded(settings, stop);
    // Runs after a failed connect too: that is when a dropped link's contacts go.
    const bool busy = receiveStep(settings);
    finishChanges();
    if (!reached) {
        return PassOutcome::ConnectFailed;
    }
    return busy ? PassOutcome::Busy : PassOutcome::Idle;
}

void GlobalBookClient::handleMessage(std::string_view payload)
{
    std::lock_guard pass(passMutex_);
    if (bookEnabled_) {
        handle(payload);
    }
    finishChanges();
}

void GlobalBookClient::finishChanges()
{
    flushContacts();
    if (bookChanged_) {
        bookChanged_ = false;
        view_.phoneBookChanged();
    }
}

bool GlobalBookClient::connectIfNeeded(const BookSettings& settings, const StopSignal* stop)
{
    if (!settings.remoteBookOn || !bookEnabled_ || conn_.isConnected()) {
        return true;
    }
    return conn_.connect(settings.serverAddress, settings.serverPort, stop, encodeHello());
}

bool GlobalBookClient::receiveStep(const BookSettings& settings)
{
    if (!settings.remoteBookOn || !bookEnabled_) {
        return false;
    }
    if (!conn_.isConnected()) {
        linkDropped();
        return false;
    }
    bool busy = conn_.pollOnce().activity;
    while (bookEnabled_) {
        auto payload = conn_.takeMessage();
        if (!payload) {
            break;
        }
        handle(*payload);
        busy = true;
    }
    return busy;
}

void GlobalBookClient::linkDropped()
{
    // A list cut off before its end stays until the next VersionReply replaces it.
    if (listComplete_) {
        removeAllGlobals();
    }
}

void GlobalBookClient::handle(std::string_view payload)
{
    const auto message = decodeServerMessage(payload);
    if (!message) {
        return;  // shorter than its type needs
    }
    checkVersion(*message);
    apply(*message);
}

void GlobalBookClient::checkVersion(const ServerMessage& message)
{
    if (const auto* reply = std::get_if<VersionReply>(&message)) {
        versionOk_ = reply->major == kProtocolMajor && reply->minor == kProtocolMinor;
        // A new list starts from scratch, whatever the version said.
        removeAllGlobals();
        conn_.queueMessage(encodeListRequest());
        conn_.queueMessage(encodeNotesRequest());
        // Only after the requests: a list request of the user's from now on asks for a
        // second list on purpose, never for this one again.
        conn_.greetingAnswered();
    }
    if (!versionOk_) {
        conn_.close();
        bookEnabled_ = false;
        view_.showNotice(Notice::VersionMismatch);
    }
}

void GlobalBookClient::apply(const ServerMessage& message)
{
    std::visit(
        [this](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, ContactItem>) {
                pendingContacts_.push_back(GlobalContact{m.globalId, m.contact});
                return;
            }
            // Everything else keeps its place after the contacts received before it.
            flushContacts();
            if constexpr (std::is_same_v<T, ListEnd>) {
                listComplete_ = true;
                store_.globalListComplete();
                bookChanged_ = true;
            } else if constexpr (std::is_same_v<T, ContactRemoved>) {
                store_.removeGlobalContact(m.globalId);
                bookChanged_ = true;
            } else if constexpr (std::is_same_v<T, NoteItem>) {
                store_.setGlobalNote(m.globalId, m.text);
            } else if constexpr (std::is_same_v<T, OperationResult>) {
                applyResult(m);
            }
        },
        message);
}

void GlobalBookClient::applyResult(const OperationResult& r)
{
    if (r.type == MessageType::NoteResult) {
        if (r.result != 0) {
            view_.showNotice(Notice::NoteFailed);
        }
        return;
    }
    for (const auto& entry : kResultNotices) {
        if (entry.type == r.type && entry.result == r.result) {
            view_.showNotice(entry.notice);
            return;
        }
    }
}

void GlobalBookClient::removeAllGlobals()
{
    pendingContacts_.clear();
    store_.removeGlobalContacts();
    listComplete_ = false;
    bookChanged_ = true;
}

void GlobalBookClient::flushContacts()
{
    if (pendingContacts_.empty()) {
        return;
    }
    store_.addGlobalContacts(pendingContacts_);
    pendingContacts_.clear();
    bookChanged_ = true;
}

bool GlobalBookClient::sendAddContact(const ContactBody& contact)
{
    return conn_.queueMessage(encodeAddContact(contact));
}

bool GlobalBookClient::sendEditContact(std::int32_t globalId, const ContactBody& contact)
{
    return conn_.queueMessage(encodeEditContact(globalId, contact));
}

bool GlobalBookClient::sendDeleteContact(std::int32_t globalId)
{
    return conn_.queueMessage(encodeDeleteContact(globalId));
}

bool GlobalBookClient::sendSetNote(std::int32_t globalId, std::string_view text)
{
    return conn_.queueMessage(encodeSetNote(globalId, text));
}

bool GlobalBookClient::sendListRequest()
{
    // Without a link, or before its VersionReply, the reply to come asks for the list itself;
    // a request of our own on top would bring every contact twice.
    return conn_.queueIfGreeted(encodeListRequest()) != ClientConn::QueueResult::Full;
}

void GlobalBookClient::waitForWork(std::optional<std::chrono::milliseconds> limit)
{
    // The link is watched only while the receive step reads it: bytes left unread would end
    // every sleep at once.
    const bool watchLink = bookEnabled_ && settings_.globalBookSettings().remoteBookOn;
    conn_.waitForWork(watchLink, limit);
}

bool GlobalBookClient::linkUsable() const
{
    return bookEnabled_ && conn_.isConnected() && settings_.globalBookSettings().remoteBookOn;
}

}  // namespace globalbook
