#pragma once

#include <QString>
#include <QStringList>

namespace manualgen {

// The manual's text: the chapters "NN-name.md" of one folder in the order of their names,
// joined into one Markdown text, and the title page "title.md" on its own.
struct ManualSource {
    QString title;      // Markdown of the title page
    QString chapters;   // Markdown of every chapter, in order
    QStringList files;  // the chapter files read, for messages
};

// Reads the source folder. Returns false with a message in `problem` when the title page or
// every chapter is missing, or a file cannot be read.
bool readSource(const QString& folder, ManualSource& out, QString& problem);

// The picture paths a Markdown text refers to ("![caption](path)"), in order of appearance.
QStringList imageReferences(const QString& markdown);

// The referenced pictures that do not exist below `folder`.
QStringList missingImages(const QString& folder, const QString& markdown);

}  // namespace manualgen
