#include "ui/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include "ui/HandOver.h"

namespace ui {

namespace {

constexpr qint64 kMaxLine = static_cast<qint64>(kMaxArgument) + 1;

QByteArray answerFor(const ArgumentCheck& check)
{
    if (check.kind == ArgumentKind::Invalid) {
        return "IGNORED " + QByteArray::fromStdString(check.reason) + "\n";
    }
    return "OK\n";
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), lock_(lockPath(folder))
{
    // A running copy's lock is never stale by age, only when its process is gone.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_) {
        server_->close();
    }
}

QString SingleInstance::lockPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("rovizov.lock"));
}

QString SingleInstance::socketPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("rovizov.socket"));
}

void SingleInstance::unlock()
{
    lock_.unlock();
}

bool SingleInstance::tryLock()
{
    QDir().mkpath(folder_);
    return lock_.tryLock(0);
}

bool SingleInstance::listen(QString* problem)
{
    // Whoever held the lock before is gone, so a socket file left behind is theirs.
    QLocalServer::removeServer(socketPath(folder_));
    server_ = std::make_unique<QLocalServer>();
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath(folder_))) {
        if (problem != nullptr) {
            *problem = server_->errorString();
        }
        return false;
    }
    return true;
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < kMaxLine) {
                return;
            }
            const QByteArray line = socket->readLine(kMaxLine).trimmed();
            const ArgumentCheck check = checkArgument(line.toStdString());
            if (check.kind == ArgumentKind::Selection) {
                const QString refusal = selectionTaker_ ? selectionTaker_(QString::fromStdString(check.text))
                                                        : QStringLiteral("this copy takes no selection");
                socket->write(refusal.isEmpty() ? QByteArray("OK\n") : "IGNORED " + refusal.toUtf8() + "\n");
                socket->flush();
                socket->disconnectFromServer();
                return;
            }
            socket->write(answerFor(check));
            socket->flush();
            socket->disconnectFromServer();
            if (check.kind != ArgumentKind::Invalid) {
                emit handedOver(QString::fromStdString(check.text));
            }
        });
        timeout->start(kReadTimeoutMs);
    }
}

HandOverOutcome handOver(const QString& folder, const QString& argument, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString noAnswer =
        QStringLiteral(
            "rovizov: another copy of Rovizov is running but did not answer within %1 s; "
            "if it hangs, end it and start Rovizov again")
            .arg(timeoutMs / 1000.0);
    // The running copy may still be starting: its lock is taken a moment before it listens.
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(SingleInstance::socketPath(folder));
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            break;
        }
        if (deadline.hasExpired()) {
            return {1, noAnswer, {}};
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, deadline.remainingTime())));
        if (deadline.hasExpired()) {
            return {1, noAnswer, {}};
        }
    }
    QByteArray line = argument.toUtf8().left(static_cast<qsizetype>(kMaxArgument));
    line.replace('\n', ' ');
    socket.write(line + "\n");
    socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            if (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState) {
                return {1, noAnswer, {}};
            }
            continue;
        }
        answer += socket.readAll();
    }
    answer = answer.left(answer.indexOf('\n'));
    if (answer == "OK") {
        return {0, {}, {}};
    }
    const QString reason = QString::fromUtf8(answer.startsWith("IGNORED ") ? answer.mid(8) : answer);
    return {2, QStringLiteral("rovizov: the running copy ignored \"%1\": %2").arg(argument, reason), reason};
}

}  // namespace ui
