// rovizov: the office telephone. One copy runs per user; a second start hands its argument
// (a "tel:" link, a number or "/h") to the running copy and ends; "--dial-selection" hands
// the text selected on the desktop to it.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/StartArguments.h"
#include "platform/Folders.h"
#include "ui/DataFolder.h"
#include "ui/HandOver.h"
#include "ui/Program.h"
#include "ui/SingleInstance.h"
#include "ui/Trace.h"
#include "ui/integrations/DialSelection.h"

namespace {

ui::SingleInstance* gInstance = nullptr;
int gSignalPipe[2] = {-1, -1};

// The argument after the program path, as a second start hands it over.
std::string argumentOf(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        text += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    return text;
}

// Qt ends the process with abort() when it cannot open a window (no display, no platform
// plugin). Its reason is printed and the program ends with an error code instead of a crash,
// leaving no lock behind.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "rovizov: cannot start without a display the program can use\n");
        std::fflush(stderr);
        if (gInstance != nullptr) {
            gInstance->unlock();
        }
        std::_Exit(1);
    }
}

// SIGTERM and SIGINT end the program as "Koniec" does, so the call lists are saved.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

void quitOnSignals(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QStringLiteral("/tmp/rovizov-%1").arg(::getuid());
    }
    return folder;
}

int secondStart(int argc, char** argv, const QString& folder, const std::string& argument)
{
    QCoreApplication core(argc, argv);
    const ui::HandOverOutcome outcome = ui::handOver(folder, QString::fromStdString(argument));
    if (!outcome.message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
    }
    return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    ui::trace("process started");
    const std::string argument = argumentOf(argc, argv);
    const QString folder = runtimeFolder();
    if (ui::isDialSelection(argument)) {
        qInstallMessageHandler(messageHandler);
        return ui::dialSelection(argc, argv, folder);
    }
    ui::SingleInstance instance(folder);
    if (!instance.tryLock()) {
        return secondStart(argc, argv, folder, argument);
    }
    gInstance = &instance;

    qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rovizov"));
    QApplication::setOrganizationName(QStringLiteral("VKL System"));
    QApplication::setQuitOnLastWindowClosed(false);
    quitOnSignals(app);

    ui::ProgramOptions options;
    options.arguments = app::parseStartArgument(argument);
    options.appFolder = platform::appFolderPath();
    options.dataFolder = ui::dataFolder();
    ui::Program program(options);
    QString problem;
    if (!instance.listen(&problem)) {
        std::fprintf(stderr, "rovizov: second starts cannot reach this copy: %s\n", qPrintable(problem));
    }
    program.takeHandOvers(instance);
    QObject::connect(&program, &ui::Program::quitRequested, &app, &QCoreApplication::quit);
    program.start();
    const int code = QApplication::exec();
    program.shutdown();
    gInstance = nullptr;
    return code;
}
