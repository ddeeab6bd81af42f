/*
 * Reads a manual's Markdown source folder and lists the pictures it refers to. readSource fills a
 * ManualSource with the title page and every chapter file, joined in name order. It stops with a
 * message at the first file that cannot be read. imageReferences and missingImages let a caller
 * check the pictures before layout.
 */
#include "ManualSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace manualgen {
namespace {

bool readText(const QString& path, QString& out, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    out = QString::fromUtf8(file.readAll());
    return true;
}

}  // namespace

bool readSource(const QString& folder, ManualSource& out, QString& problem)
{
    const QDir dir(folder);
    if (!readText(dir.filePath(QStringLiteral("title.md")), out.title, problem)) {
        return false;
    }
    // The pattern needs two digits then a dash, and sorting by name puts 02-intro.md before
    // 10-end.md. Other files are ignored.
    const QStringList names = dir.entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        problem = QStringLiteral("no chapters (NN-name.md) in %1").arg(folder);
        return false;
    }
    out.chapters.clear();
    out.files.clear();
    for (const QString& name : names) {
        QString text;
        // readText has already set problem, naming the file and the reason.
        if (!readText(dir.filePath(name), text, problem)) {
            return false;
        }
        // A blank line between files, so that a chapter's last paragraph never runs into the
        // next chapter's heading.
        out.chapters += text + QStringLiteral("\n\n");
        out.files << name;
    }
    return true;
}

QStringList imageReferences(const QString& markdown)
{
    // ![caption](path) or ![caption](path "title"); the path itself has no blanks.
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(\s*([^)\s]+))"));
    QStringList paths;
    for (const QRegularExpressionMatch& m : image.globalMatch(markdown)) {
        // Group 1 holds only the path. It stops at a blank or ')', which leaves out any quoted
        // title.
        paths << m.captured(1);
    }
    return paths;
}

QStringList missingImages(const QString& folder, const QString& markdown)
{
    QStringList missing;
    for (const QString& path : imageReferences(markdown)) {
        // Paths are taken relative to folder, and a directory with that name counts as missing.
        if (!QFileInfo(QDir(folder).filePath(path)).isFile()) {
            missing << path;
        }
    }
    return missing;
}

}  // namespace manualgen
