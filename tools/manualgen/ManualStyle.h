#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace manualgen {

// The manual's typography, in one place: the body font is the face's (Calibri, or Carlito
// with the same metrics), sizes in points; lengths in points are turned into the layout
// device's pixels by `pixelsPerPoint`.
struct Style {
    double pixelsPerPoint = 1.0;
    double textWidthPoints = 481.0;  // A4 less two margins of 20 mm
    double bodySize = 10.5;
    bool titlePage = false;  // everything centred, larger headings
};

// Gives a document made from Markdown the manual's look: fonts, headings (each chapter on a
// new page), tables with rules and a shaded header row, notes, and the pictures loaded from
// `imageFolder` at a sensible size (screen pixels at 96 per inch, "@2x" pictures at half
// that, never wider than the text; a title "NN%" sets the width as a share of the text
// width). Returns the pictures that could not be loaded.
QStringList applyStyle(QTextDocument& doc, const Style& style, const QString& imageFolder);

}  // namespace manualgen
