#include "ui/integrations/DialSelection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "ui/HandOver.h"
#include "ui/SingleInstance.h"
#include "ui/alert/DesktopNotification.h"

namespace ui {

namespace {

QString selectedText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        const QString primary = clipboard->text(QClipboard::Selection);
        if (!primary.trimmed().isEmpty()) {
            return primary;
        }
    }
    return clipboard->text(QClipboard::Clipboard);
}

// Told on stderr and, when a notification service answers, on the desktop: a keyboard
// shortcut has no terminal to print to.
int fail(int code, const QString& text)
{
    std::fprintf(stderr, "rovizov: %s\n", qPrintable(text));
    DesktopNotification notice(QDBusConnection::sessionBus(), nullptr, NotificationStyle{1, -1});
    QEventLoop loop;
    QObject::connect(&notice, &DesktopNotification::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (!notice.waiting()) {
            loop.quit();
        }
    });
    notice.show(QStringLiteral("Rovizov: nie wybrano numeru"), text);
    check.start(10);
    loop.exec();
    return code;
}

}  // namespace

QString selectionLine(const QString& selected)
{
    QString line = selected;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return line.simplified();
}

int dialSelection(int argc, char** argv, const QString& runtimeFolder)
{
    // Asked before a display is opened, and without taking the lock for longer than the look.
    SingleInstance probe(runtimeFolder);
    const bool running = !probe.tryLock();
    if (!running) {
        probe.unlock();
    }
    if (!running) {
        // No display needed to say so.
        QCoreApplication core(argc, argv);
        return fail(1, QStringLiteral("telefon Rovizov nie jest uruchomiony; uruchom go i spróbuj ponownie"));
    }
    QGuiApplication app(argc, argv);
    const QString line = selectionLine(selectedText());
    if (line.isEmpty()) {
        return fail(1, QStringLiteral("nic nie jest zaznaczone"));
    }
    const HandOverOutcome outcome = handOver(
        runtimeFolder,
        QString::fromUtf8(kDialSelectionOption.data(), static_cast<qsizetype>(kDialSelectionOption.size())) +
            QLatin1Char(' ') + line);
    if (outcome.exitCode == 0) {
        return 0;
    }
    return fail(outcome.exitCode, outcome.reason.isEmpty() ? outcome.message : outcome.reason);
}

}  // namespace ui
