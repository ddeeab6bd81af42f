/*
 * Styles a text document built from Markdown for print: one font face, heading sizes and colour,
 * paragraph spacing, shaded notes, captions, ruled tables and pictures scaled to the page.
 * applyStyle runs the steps over the whole document in a fixed order. Headings and paragraphs come
 * first, then captions, which look at the block before them, then tables. Pictures come last,
 * loaded from the image folder. Point sizes become layout pixels through Style::pixelsPerPoint,
 * and the result lists the pictures that could not be loaded.
 */
#include "ManualStyle.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <vector>

namespace manualgen {
namespace {

const QColor kHeadingColour(0x1F, 0x3A, 0x68);
const QColor kRuleColour(0x8C, 0x96, 0xA8);
const QColor kHeaderShade(0xE4, 0xEA, 0xF4);
const QColor kNoteShade(0xEE, 0xF3, 0xFB);
const QColor kCaptionColour(0x4A, 0x52, 0x60);

QFont faceFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    f.setPointSizeF(points);
    return f;
}

// Gives every fragment of the block the format's properties. Sizes the Markdown reader set
// (pixel sizes, size adjustments) are dropped first, as they would win over a point size.
void styleCharacters(QTextDocument& doc, const QTextBlock& block, const QTextCharFormat& format)
{
    struct Range {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Ranges are gathered first and formatted afterwards, because setting a format reshapes the
    // fragments being walked. Pictures are left out so they keep their image format.
    std::vector<Range> ranges;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.isValid() && !f.charFormat().isImageFormat()) {
            ranges.push_back({f.position(), f.length(), f.charFormat()});
        }
    }
    for (Range& r : ranges) {
        r.format.clearProperty(QTextFormat::FontPixelSize);
        r.format.clearProperty(QTextFormat::FontSizeAdjustment);
        // merge lets the given properties win, while the fragment keeps its others, such as
        // italic.
        r.format.merge(format);
        QTextCursor c(&doc);
        c.setPosition(r.position);
        c.setPosition(r.position + r.length, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
}

void styleHeading(QTextDocument& doc, const QTextBlock& block, int level, const Style& s, bool firstChapter)
{
    static const double bodySizes[] = {22, 15, 12.5, 11};
    static const double titleSizes[] = {40, 20, 14, 12};
    // Levels past 4 share the level-4 size: level 6 gives index 3, which is 11 points in body
    // text.
    const int i = std::min(level, 4) - 1;
    QTextCharFormat chars;
    chars.setFontPointSize(s.titlePage ? titleSizes[i] : bodySizes[i]);
    chars.setFontWeight(QFont::Bold);
    chars.setForeground(kHeadingColour);
    styleCharacters(doc, block, chars);

    QTextCursor c(block);
    QTextBlockFormat f = block.blockFormat();
    // The top margin shrinks with depth: level 2 gets 10 points and level 3 gets 8, while level 1
    // gets none.
    f.setTopMargin((level == 1 ? 0 : 14 - 2 * level) * s.pixelsPerPoint);
    f.setBottomMargin((level == 1 ? 14 : 5) * s.pixelsPerPoint);
    // Each chapter but the first starts a new page, and the title page never breaks.
    if (level == 1 && !s.titlePage && !firstChapter) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    c.setBlockFormat(f);
}

void styleParagraph(const QTextBlock& block, const Style& s)
{
    QTextCursor c(block);
    QTextBlockFormat f = block.blockFormat();
    f.setBottomMargin(6 * s.pixelsPerPoint);
    f.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
    if (f.hasProperty(QTextFormat::BlockQuoteLevel) && f.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
        // A note beside the text ("> **Wskazówka:** ..."): shaded, indented a little.
        f.setBackground(kNoteShade);
        f.setLeftMargin(12 * s.pixelsPerPoint);
        f.setRightMargin(12 * s.pixelsPerPoint);
        f.setTopMargin(4 * s.pixelsPerPoint);
        f.setBottomMargin(10 * s.pixelsPerPoint);
    }
    // List items get less space below them than plain paragraphs, overriding the 6 points set
    // above.
    if (block.textList() != nullptr) {
        f.setBottomMargin(3 * s.pixelsPerPoint);
    }
    c.setBlockFormat(f);
}

// True only for a block with at least one picture and no other non-blank text.
bool onlyPictures(const QTextBlock& block)
{
    bool picture = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().isImageFormat()) {
            picture = true;
        } else if (!f.text().trimmed().isEmpty()) {
            return false;
        }
    }
    return picture;
}

// Needs some non-blank text, all of it italic, so a blank block is never a caption.
bool allItalic(const QTextBlock& block)
{
    bool text = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.charFormat().fontItalic() && !f.text().trimmed().isEmpty()) {
            return false;
        }
        text = text || !f.text().trimmed().isEmpty();
    }
    return text;
}

// An italic paragraph right under a picture is its caption: centred, smaller, grey.
void styleCaption(QTextDocument& doc, const QTextBlock& block, const Style& s)
{
    QTextCharFormat chars;
    chars.setFontPointSize(s.bodySize - 1.5);
    chars.setForeground(kCaptionColour);
    styleCharacters(doc, block, chars);
    QTextBlockFormat f = block.blockFormat();
    f.setAlignment(Qt::AlignHCenter);
    f.setTopMargin(0);
    f.setBottomMargin(12 * s.pixelsPerPoint);
    f.setLeftMargin(30 * s.pixelsPerPoint);
    f.setRightMargin(30 * s.pixelsPerPoint);
    QTextCursor(block).setBlockFormat(f);
}

void styleTable(QTextTable& table, const Style& s)
{
    QTextTableFormat f = table.format();
    f.setBorder(0.75 * s.pixelsPerPoint);
    f.setBorderBrush(kRuleColour);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3.5 * s.pixelsPerPoint);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // One header row: its cells are shaded and set in bold below, and Qt repeats this row at the
    // top of each page the table spans.
    f.setHeaderRowCount(1);
    f.setTopMargin(4 * s.pixelsPerPoint);
    f.setBottomMargin(10 * s.pixelsPerPoint);
    table.setFormat(f);
    for (int col = 0; col < table.columns(); ++col) {
        QTextTableCell cell = table.cellAt(0, col);
        QTextCharFormat shade = cell.format();
        shade.setBackground(kHeaderShade);
        cell.setFormat(shade);
    }
    for (int row = 0; row < table.rows(); ++row) {
        for (int col = 0; col < table.columns(); ++col) {
            const QTextTableCell cell = table.cellAt(row, col);
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock b = it.currentBlock();
                if (b.isValid()) {
                    QTextBlockFormat bf = b.blockFormat();
                    // Cell paragraphs lose their block margins and extra line height, so rows stay
                    // tight.
                    bf.setTopMargin(0);
                    bf.setBottomMargin(0);
                    bf.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
                    QTextCursor(b).setBlockFormat(bf);
                }
            }
            if (row == 0) {
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                QTextCursor c = cell.firstCursorPosition();
                // The selection runs from the first to the last position of the header cell, so
                // all of its text turns bold.
                c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                c.mergeCharFormat(bold);
            }
        }
    }
}

void collectTables(QTextFrame* frame, std::vector<QTextTable*>& out)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            out.push_back(table);
        }
        // Recurses, so a table inside another frame is found too.
        collectTables(child, out);
    }
}

// The width of a picture on the page, in points.
double pictureWidth(const QImage& image, const QString& name, const QString& title, const Style& s)
{
    static const QRegularExpression share(QStringLiteral(R"(^(\d{1,3})%$)"));
    const QRegularExpressionMatch m = share.match(title.trimmed());
    if (m.hasMatch()) {
        // A title such as "60%" sets the share of the text width, capped at 100, so "60%" gives
        // 0.6 times the width.
        return s.textWidthPoints * std::min(100, m.captured(1).toInt()) / 100.0;
    }
    const double density = name.contains(QStringLiteral("@2x")) ? 2.0 : 1.0;
    // Otherwise the pixel size decides: an @2x file is halved, and 0.75 turns pixels at 96 per
    // inch into points. 800 pixels @2x gives 300 points, capped at the text width.
    return std::min(s.textWidthPoints, image.width() / density * 0.75);
}

struct Picture {
    int position;
    int length;
    QTextImageFormat format;
};

QStringList stylePictures(QTextDocument& doc, const Style& s, const QString& folder)
{
    std::vector<Picture> pictures;
    // All pictures are gathered before any is reformatted, because the edits change the fragments
    // being walked.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat()) {
                pictures.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
            }
        }
    }
    QStringList failed;
    for (Picture& p : pictures) {
        const QString name = p.format.name();
        const QImage image(QDir(folder).filePath(name));
        if (image.isNull()) {
            failed << name;
            // A picture that cannot be loaded keeps its Markdown format and is only reported.
            continue;
        }
        // Registers the loaded image under its own name, so the document's layout finds it by that
        // name.
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const double width = pictureWidth(image, name, p.format.stringProperty(QTextFormat::ImageTitle), s);
        p.format.setWidth(width * s.pixelsPerPoint);
        // The height follows the picture's aspect ratio at the chosen width.
        p.format.setHeight(width * image.height() / image.width() * s.pixelsPerPoint);
        QTextCursor c(&doc);
        c.setPosition(p.position);
        c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        c.setCharFormat(p.format);
        // A picture on its own line stands centred, with room below for its caption.
        QTextBlock block = doc.findBlock(p.position);
        // A picture occupies one object character, so a block with at most one non-blank character
        // holds the picture alone.
        if (block.text().trimmed().size() <= 1) {
            QTextBlockFormat bf = block.blockFormat();
            bf.setAlignment(Qt::AlignHCenter);
            bf.setTopMargin(4 * s.pixelsPerPoint);
            bf.setBottomMargin(2 * s.pixelsPerPoint);
            QTextCursor(block).setBlockFormat(bf);
        }
    }
    return failed;
}

}  // namespace

QStringList applyStyle(QTextDocument& doc, const Style& s, const QString& imageFolder)
{
    // No document margin, so the only margins are those of the page layout.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(faceFont(s.bodySize));
    doc.setIndentWidth(16 * s.pixelsPerPoint);
    bool firstChapter = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level > 0) {
            styleHeading(doc, b, level, s, level == 1 && firstChapter);
            // Only the first level-1 heading counts as the first chapter; every later one breaks
            // before it.
            firstChapter = firstChapter && level != 1;
        } else if (b.textList() != nullptr || b.blockFormat().hasProperty(QTextFormat::BlockQuoteLevel) ||
                   QTextCursor(b).currentTable() == nullptr) {
            styleParagraph(b, s);
        }
        // The title page centres every block, headings included.
        if (s.titlePage) {
            QTextBlockFormat centred = b.blockFormat();
            centred.setAlignment(Qt::AlignHCenter);
            QTextCursor(b).setBlockFormat(centred);
        }
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Captions are styled after the first pass, so their size and margins override the
        // paragraph style set there.
        if (b.previous().isValid() && onlyPictures(b.previous()) && allItalic(b)) {
            styleCaption(doc, b, s);
        }
    }
    std::vector<QTextTable*> tables;
    collectTables(doc.rootFrame(), tables);
    for (QTextTable* t : tables) {
        styleTable(*t, s);
    }
    return stylePictures(doc, s, imageFolder);
}

}  // namespace manualgen
