// instance_probe: the program's single-instance code in a small process for the two-process
// tests, without the telephone (which must not run outside a private network).
//   instance_probe first FOLDER    take the lock, answer hand-overs, print "got:<argument>"
//   instance_probe mute FOLDER     take the lock and listen, but never answer
//   instance_probe second FOLDER [ARGUMENT]   hand over as a second start; exit code as rovizov
// "first" and "mute" print "first" or "second" once they know, and run until killed.
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/SingleInstance.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const std::string mode = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QCoreApplication app(argc, argv);
    if (mode == "second") {
        const ui::HandOverOutcome outcome =
            ui::handOver(folder, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
        if (!outcome.message.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
        }
        return outcome.exitCode;
    }
    ui::SingleInstance instance(folder);
    if (!instance.tryLock()) {
        std::printf("second\n");
        std::fflush(stdout);
        return 0;
    }
    QString problem;
    if (!instance.listen(&problem)) {
        std::printf("cannot listen: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("first\n");
    std::fflush(stdout);
    if (mode == "mute") {
        // Holds the lock and the socket but never runs its event loop, like a hung program.
        for (;;) {
            ::pause();
        }
    }
    QObject::connect(&instance, &ui::SingleInstance::handedOver, [](const QString& argument) {
        std::printf("got:%s\n", qPrintable(argument));
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}
