// selection_probe FOLDER [TEXT]: stands in for a running telephone in the "--dial-selection"
// test (the telephone itself must not run outside a private network). It owns the X11 primary
// selection with TEXT, takes the single-instance lock in FOLDER and answers hand-overs: a
// selection holding a digit is taken ("took:<text>" on stdout), any other is refused.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

#include "ui/SingleInstance.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    QGuiApplication app(argc, argv);
    ui::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    QString problem;
    if (!instance.tryLock() || !instance.listen(&problem)) {
        std::printf("cannot be the first copy %s\n", qPrintable(problem));
        return 1;
    }
    if (argc > 2) {
        QGuiApplication::clipboard()->setText(QString::fromLocal8Bit(argv[2]), QClipboard::Selection);
    }
    instance.setSelectionTaker([](const QString& text) {
        std::printf("took:%s\n", qPrintable(text));
        std::fflush(stdout);
        for (const QChar c : text) {
            if (c.isDigit()) {
                return QString();
            }
        }
        return QStringLiteral("zaznaczony tekst nie zawiera numeru telefonu");
    });
    std::printf("first\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
