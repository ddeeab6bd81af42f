#pragma once
// Waiting for something that another process or the event loop brings (a D-Bus reply, a
// window shown): rounds of event processing, each woken at the latest by a short timer, with
// a bounded number of rounds.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace guitest {

inline bool pumpEvents(const std::function<bool()>& done, int rounds = 400)
{
    for (int i = 0; i < rounds && !done(); ++i) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

}  // namespace guitest
