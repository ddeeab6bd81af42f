#include "ui/GlobalBookRunner.h"

#include <QMetaObject>
#include <QPointer>

namespace ui {

void QueuedBookView::showNotice(globalbook::Notice notice)
{
    QMetaObject::invokeMethod(
        receiver_, [f = notice_, notice] { f(notice); }, Qt::QueuedConnection);
}

void QueuedBookView::phoneBookChanged()
{
    QMetaObject::invokeMethod(
        receiver_, [f = changed_] { f(); }, Qt::QueuedConnection);
}

GlobalBookRunner::GlobalBookRunner(const data::Konfiguracja& config, data::KsiazkaTel& book,
                                   data::Notatki& notes, globalbook::BookView& view)
    : settings_(config), store_(book, notes), client_(conn_, settings_, store_, view)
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

}  // namespace ui
