// manualgen makes the user manual, a PDF, from the Markdown chapters and pictures of
// docs/manual at build time:
//   manualgen SOURCE_FOLDER OUTPUT.pdf [--version TEXT] [--preview FOLDER]
// "@VERSION@" in the title page becomes TEXT. --preview also writes each page as a PNG, for
// looking at the result without a PDF viewer. Ends with 1 and a message when a chapter or a
// picture is missing, so that a manual with holes is never installed.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <cstdio>

#include "ManualPages.h"
#include "ManualSource.h"

namespace {

constexpr int kPdfResolution = 600;
constexpr int kPreviewResolution = 110;

// Text is measured at the default font resolution; each device draws it scaled.
double layoutDpi()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

struct Arguments {
    QString source;
    QString output;
    QString version;
    QString preview;
};

bool parse(const QStringList& args, Arguments& out)
{
    QStringList plain;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if ((args[i] == QStringLiteral("--version") || args[i] == QStringLiteral("--preview")) &&
            i + 1 < args.size()) {
            (args[i] == QStringLiteral("--version") ? out.version : out.preview) = args[i + 1];
            ++i;
        } else {
            plain << args[i];
        }
    }
    if (plain.size() != 2) {
        return false;
    }
    out.source = plain[0];
    out.output = plain[1];
    return true;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "manualgen: %s\n", qPrintable(message));
    return 1;
}

bool writePreview(const manualgen::ManualPages& pages, const QString& folder)
{
    QDir().mkpath(folder);
    const double scale = kPreviewResolution / layoutDpi();
    const QSize size = (pages.pageSize() * scale).toSize();
    for (int i = 0; i < pages.pageCount(); ++i) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        pages.paintPage(painter, i);
        painter.end();
        if (!image.save(
                QDir(folder).filePath(QStringLiteral("page-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'))))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Arguments args;
    if (!parse(QCoreApplication::arguments(), args)) {
        return fail(
            QStringLiteral("usage: manualgen SOURCE_FOLDER OUTPUT.pdf [--version TEXT] [--preview FOLDER]"));
    }
    manualgen::ManualSource source;
    QString problem;
    if (!manualgen::readSource(args.source, source, problem)) {
        return fail(problem);
    }
    source.title.replace(QStringLiteral("@VERSION@"), args.version);
    const QStringList missing = manualgen::missingImages(args.source, source.title + source.chapters);
    if (!missing.isEmpty()) {
        return fail(QStringLiteral("pictures missing in %1: %2")
                        .arg(args.source, missing.join(QStringLiteral(", "))));
    }

    QSaveFile file(args.output);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("cannot write %1: %2").arg(args.output, file.errorString()));
    }
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Rovizov – instrukcja obsługi"));
    writer.setCreator(QStringLiteral("Rovizov manualgen"));

    manualgen::ManualPages pages;
    QStringList unreadable;
    if (!pages.layOut(source, args.source, layoutDpi(), unreadable)) {
        return fail(
            QStringLiteral("pictures that cannot be read: %1").arg(unreadable.join(QStringLiteral(", "))));
    }
    QPainter painter(&writer);
    painter.scale(kPdfResolution / layoutDpi(), kPdfResolution / layoutDpi());
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0) {
            writer.newPage();
        }
        pages.paintPage(painter, i);
    }
    painter.end();
    if (!file.commit()) {
        return fail(QStringLiteral("cannot write %1: %2").arg(args.output, file.errorString()));
    }
    if (!args.preview.isEmpty() && !writePreview(pages, args.preview)) {
        return fail(QStringLiteral("cannot write the preview into %1").arg(args.preview));
    }
    return 0;
}
