// rovizov: the office telephone. One copy runs per user; a second start hands its argument
// (a "tel:" link, a number or "/h") to the running copy and ends; "--dial-selection" hands
// the text selected on the desktop to it. "--version" and "--help" only print and end, before
// anything else, so they work without a display and leave the running copy and the user's
// files alone.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/StartArguments.h"
#include "pbx/PbxDefaults.h"
#include "platform/Folders.h"
#include "ui/DataFolder.h"
#include "ui/HandOver.h"
#include "ui/Program.h"
#include "ui/SingleInstance.h"
#include "ui/Trace.h"
#include "ui/integrations/DialSelection.h"

// The version the program reports to the exchange and shows in "O programie" is the project's.
static_assert(pbx::kClientMajor == ROVIZOV_VERSION_MAJOR && pbx::kClientMinor == ROVIZOV_VERSION_MINOR,
              "the project version and the version reported to the exchange differ");

namespace {

constexpr const char* kHelp =
    "Użycie: rovizov [/h | /debug | /filedebug | tel:NUMER | NUMER | --dial-selection]\n"
    "\n"
    "Rovizov, telefon wirtualny dla centrali VKL System: znajduje centralę w sieci lokalnej,\n"
    "loguje użytkownika na jego numer wewnętrzny i obsługuje jego telefon na biurku.\n"
    "Działa jedna kopia programu na użytkownika; kolejne uruchomienie przekazuje swój\n"
    "argument działającej kopii i kończy się.\n"
    "\n"
    "  /h            start ukryty: po automatycznym zalogowaniu zostaje tylko ikona\n"
    "                w obszarze powiadomień (tak startuje program razem z pulpitem)\n"
    "  /debug        ramki wymieniane z centralą są pokazywane w oknie debugowania\n"
    "  /filedebug    ramki wymieniane z centralą są zapisywane do pliku filedebug.txt\n"
    "                w folderze danych programu\n"
    "  tel:NUMER     po zalogowaniu wybiera ten numer (tak przeglądarka i inne programy\n"
    "                otwierają odnośniki tel:); \"+48\" lub \"0048\" na początku i znaki\n"
    "                inne niż cyfry są pomijane\n"
    "  NUMER         sam numer przekazywany działającej kopii programu, która go wybiera;\n"
    "                przy pierwszym uruchomieniu jest pomijany\n"
    "  --dial-selection\n"
    "                tekst zaznaczony na pulpicie (lub ze schowka) trafia do działającej\n"
    "                kopii, która wybiera zawarty w nim numer; musi być włączone w Opcje,\n"
    "                Integracje\n"
    "  --help        ten opis\n"
    "  --version     wersja programu\n"
    "\n"
    "Przełączniki podaje się pojedynczo, dokładnie tak jak powyżej.\n";

// "--version" or "--help" as the only argument: prints what it asks for and returns true.
// Anything else is the telephone's own argument.
bool printedInformation(int argc, char** argv)
{
    const std::string_view option = argc == 2 ? argv[1] : "";
    if (option == "--version") {
        std::fputs("rovizov " ROVIZOV_VERSION "\n", stdout);
    } else if (option == "--help") {
        std::fputs(kHelp, stdout);
        // Only the path: the folder is not made or read here.
        std::printf("\nPliki użytkownika (książka telefoniczna, historia połączeń, ustawienia):\n  %s\n",
                    platform::appFolderPath().string().c_str());
    } else {
        return false;
    }
    return true;
}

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
    if (printedInformation(argc, argv)) {
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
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
