#include "ui/GlobalBookRunner.h"

#include <QMetaObject>

namespace ui {

void QueuedBookView::showNotice(globalbook::Notice notice)
{
    QMetaObject::invokeMethod(
        receiver_, [f = notice_, notice] { f(notice); }, Qt::QueuedConnection);
}

void QueuedBookView::phoneBookChanged()
{
    if (changePending_->exchange(true)) {
        return;  // one is on its way and will read the book as it is then
    }
    QMetaObject::invokeMethod(
        receiver_,
        [pending = changePending_, f = changed_] {
            *pending = false;
            f();
        },
        Qt::QueuedConnection);
}

void NoticingStore::addGlobalContacts(std::span<const globalbook::GlobalContact> contacts)
{
    store_.addGlobalContacts(contacts);
}

void NoticingStore::removeGlobalContact(std::int32_t globalId)
{
    store_.removeGlobalContact(globalId);
}

void NoticingStore::removeGlobalContacts()
{
    store_.removeGlobalContacts();
}

void NoticingStore::globalListComplete()
{
    store_.globalListComplete();
}

void NoticingStore::setGlobalNote(std::int32_t globalId, std::string_view text)
{
    store_.setGlobalNote(globalId, text);
    view_.phoneBookChanged();
}

GlobalBookRunner::GlobalBookRunner(const data::Konfiguracja& config, data::KsiazkaTel& book,
                                   data::Notatki& notes, globalbook::BookView& view)
    : settings_(config),
      store_(book, notes),
      noticing_(store_, view),
      client_(conn_, settings_, noticing_, view)
{
}

GlobalBookRunner::~GlobalBookRunner()
{
    stopAndJoin();
}

void GlobalBookRunner::start()
{
    worker_.reset();  // the previous worker (told to stop at logout) is joined first
    worker_ = std::make_unique<globalbook::TNetworkTasks>(client_);
}

void GlobalBookRunner::requestStop()
{
    if (worker_) {
        worker_->requestStop();
    }
}

void GlobalBookRunner::restartLink()
{
    conn_.close();
    client_.wake();
}

void GlobalBookRunner::stopAndJoin()
{
    requestStop();
    worker_.reset();
    conn_.close();
}

bool GlobalBookRunner::usable() const
{
    return client_.linkUsable();
}

void GlobalBookRunner::sendAddContact(const data::Kontakt& contact)
{
    client_.sendAddContact(globalbook::toContactBody(contact));
}

void GlobalBookRunner::sendEditContact(std::int32_t globalId, const data::Kontakt& contact)
{
    client_.sendEditContact(globalId, globalbook::toContactBody(contact));
}

void GlobalBookRunner::sendDeleteContact(std::int32_t globalId)
{
    client_.sendDeleteContact(globalId);
}

void GlobalBookRunner::sendSetNote(std::int32_t globalId, std::string_view text)
{
    client_.sendSetNote(globalId, text);
}

void GlobalBookRunner::requestList()
{
    client_.sendListRequest();
}

}  // namespace ui
