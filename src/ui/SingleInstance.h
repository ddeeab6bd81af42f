#pragma once
// One copy of the program per user. The first copy holds a lock file and listens on a local
// socket beside it, in the user's runtime folder; a second start finds the lock taken, sends
// its argument over the socket, waits at most 2 s for the answer and ends. A lock left by a
// copy that died is taken over.
//
// The first copy's side never blocks: connections are read as their bytes arrive and
// answered at once. Each hand-over is one line, answered "OK" or "IGNORED <reason>".
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Waits for a hand-over this long before dropping a connection that sent nothing.
    static constexpr int kReadTimeoutMs = 2000;

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString lockPath(const QString& folder);
    static QString socketPath(const QString& folder);

    // Takes the lock (a stale one included). False: another copy holds it.
    bool tryLock();
    // Gives the lock up (a copy that cannot start after all).
    void unlock();
    // Starts answering second starts (after tryLock). False with `problem` when the socket
    // cannot be made; the program then runs without hand-over.
    bool listen(QString* problem);

    // Text selected in another program ("--dial-selection"): the taker pastes it and returns
    // an empty text, or returns why not; the second start is answered with that.
    using SelectionTaker = std::function<QString(const QString& text)>;
    void setSelectionTaker(SelectionTaker taker) { selectionTaker_ = std::move(taker); }

signals:
    // A second start handed over an argument the program takes: "" (just come to the front),
    // "/h", a "tel:" link or a number.
    void handedOver(const QString& argument);

private:
    void takeConnection();

    QString folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;  // made once the lock is ours
    SelectionTaker selectionTaker_;
};

struct HandOverOutcome {
    int exitCode = 0;  // 0 handed over; 1 the running copy did not answer; 2 refused
    QString message;   // for stderr; empty on success
    QString reason;    // the running copy's own words when it refused
};

// The second start: sends `argument` to the copy holding the lock in `folder` and waits for
// its answer, in all at most `timeoutMs`.
HandOverOutcome handOver(const QString& folder, const QString& argument, int timeoutMs = 2000);

}  // namespace ui
