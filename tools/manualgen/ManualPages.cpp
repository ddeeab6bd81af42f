/*
 * Lays a manual out as fixed A4 pages and paints them one at a time. layOut turns the title and
 * the chapters from Markdown into styled text documents and pushes headings that would end a page
 * onto the next one. It then builds the contents in two passes, so their page numbers allow for
 * their own length. paintPage draws page 0 as the title, the next tocPages_ pages from the
 * contents and the rest from the chapters, each a clipped slice of one long document with a
 * running header and a number. Sizes are layout pixels (points times pixelsPerPoint_), so layOut
 * must run before any painting.
 */
#include "ManualPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <cmath>

#include "ManualSource.h"
#include "ManualStyle.h"

namespace manualgen {
namespace {

// A4 in points, and the margins of the text.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kSideMargin = 57.0;
constexpr double kTopMargin = 64.0;
constexpr double kBottomMargin = 60.0;

// Grey used for the running header, its rule and the page number.
const QColor kFrameText(0x55, 0x5E, 0x6E);

QString runningTitle()
{
    return QStringLiteral("Rovizov – instrukcja obsługi");
}

std::unique_ptr<QTextDocument> fromMarkdown(const QString& markdown)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return doc;
}

// A heading must not end a page: when fewer than about six lines of text fit under it, it
// moves to the next page. Each move only pushes text down, so a few rounds settle it.
void keepHeadingsWithText(QTextDocument& doc, double minimumBelow)
{
    const QSizeF page = doc.pageSize();
    const double height = page.height();
    // At most 20 rounds. If headings still move after that, the page size is set again below so
    // the final layout is whole.
    for (int round = 0; round < 20; ++round) {
        // A whole layout afresh: the layout after an edit is made lazily, piece by piece.
        doc.setPageSize(QSizeF());
        doc.setPageSize(page);
        doc.documentLayout()->documentSize();
        bool moved = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            // Skips non-headings and chapter headings, which get their own break in the style, and
            // headings that already start a page.
            if (b.blockFormat().headingLevel() < 2 ||
                b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
                continue;
            }
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            // This is the end of the page the heading starts on. With pages 800 high and a top at
            // 1650, floor(2.06) + 1 gives 2400.
            const double pageEnd = (std::floor(r.top() / height) + 1) * height;
            if (r.bottom() + minimumBelow > pageEnd) {
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(f);
                // The scan stops at the first move, since every later position is stale until the
                // next round lays the document out again.
                moved = true;
            }
        }
        if (!moved) {
            return;
        }
    }
    doc.setPageSize(QSizeF());
    doc.setPageSize(page);
}

}  // namespace

QRectF ManualPages::bodyRect() const
{
    return {pt(kSideMargin), pt(kTopMargin), page_.width() - 2 * pt(kSideMargin),
            page_.height() - pt(kTopMargin) - pt(kBottomMargin)};
}

bool ManualPages::layOut(const ManualSource& source, const QString& imageFolder, double layoutDpi,
                         QStringList& failedPictures)
{
    // For example, 96 dpi gives 1.333 pixels per point, which pt() applies to every size below.
    pixelsPerPoint_ = layoutDpi / 72.0;
    page_ = QSizeF(pt(kPageWidth), pt(kPageHeight));
    Style style;
    style.pixelsPerPoint = pixelsPerPoint_;
    style.textWidthPoints = kPageWidth - 2 * kSideMargin;

    body_ = fromMarkdown(source.chapters);
    failedPictures = applyStyle(*body_, style, imageFolder);
    body_->setPageSize(bodyRect().size());
    // The room a heading needs below it is six lines of body text at 1.6 times the body size.
    keepHeadingsWithText(*body_, pt(6 * 1.6 * style.bodySize));
    // Counted after the headings have moved, since each move can add a page.
    bodyPages_ = body_->pageCount();

    Style titleStyle = style;
    titleStyle.titlePage = true;
    title_ = fromMarkdown(source.title);
    failedPictures += applyStyle(*title_, titleStyle, imageFolder);
    title_->setTextWidth(bodyRect().width());
    if (!failedPictures.isEmpty()) {
        return false;
    }

    // The contents' own length does not depend on the page numbers it shows: lay it out once
    // to count its pages, then number the chapters after it.
    headings_.clear();
    chapterStart_.clear();
    chapterNames_.clear();
    buildContents();
    // The first pass prints numbers from whatever tocPages_ held before; that changes only the
    // printed numbers, not the length.
    tocPages_ = toc_->pageCount();
    buildContents();
    return true;
}

void ManualPages::buildContents()
{
    const double pageHeight = body_->pageSize().height();
    QAbstractTextDocumentLayout* layout = body_->documentLayout();
    headings_.clear();
    chapterStart_.clear();
    chapterNames_.clear();
    for (QTextBlock b = body_->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level < 1 || level > 2) {
            continue;
        }
        // The printed number adds the title page, the contents pages and 1 for counting from 1.
        // With 2 contents pages, body page 3 prints as 7, matching index + 1 in paintPage.
        const int bodyPage = static_cast<int>(std::floor(layout->blockBoundingRect(b).top() / pageHeight));
        headings_.push_back({level, b.text(), 1 + tocPages_ + bodyPage + 1});
        if (level == 1) {
            chapterStart_.push_back(bodyPage);
            chapterNames_ << b.text();
        }
    }

    // The empty two-column header row lets Markdown read this as a table. It is removed once the
    // table is styled.
    QString markdown = QStringLiteral("# Spis treści\n\n| | |\n|---|--:|\n");
    for (const Heading& h : headings_) {
        QString text = h.text;
        // A '|' inside a heading would otherwise split the row into extra cells.
        text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
        markdown += h.level == 1 ? QStringLiteral("| **%1** | **%2** |\n").arg(text).arg(h.page)
                                 : QStringLiteral("| &emsp;&emsp;%1 | %2 |\n").arg(text).arg(h.page);
    }
    toc_ = fromMarkdown(markdown);
    Style style;
    style.pixelsPerPoint = pixelsPerPoint_;
    style.textWidthPoints = kPageWidth - 2 * kSideMargin;
    applyStyle(*toc_, style, QString());
    // The contents is a list, not a table to read: no rules, no header shade.
    for (QTextFrame* f : toc_->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(f)) {
            QTextTableFormat tf = table->format();
            tf.setBorder(0);
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
            tf.setHeaderRowCount(0);
            tf.setCellPadding(pt(2));
            tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                          QTextLength(QTextLength::PercentageLength, 10)});
            table->setFormat(tf);
            table->removeRows(0, 1);
        }
    }
    toc_->setPageSize(bodyRect().size());
}

QString ManualPages::chapterOn(int bodyPage) const
{
    QString name;
    // Takes the last chapter that starts on or before the page, so chapterStart_ must be in
    // document order. Pages before the first chapter heading get an empty name.
    for (size_t i = 0; i < chapterStart_.size() && chapterStart_[i] <= bodyPage; ++i) {
        name = chapterNames_[static_cast<qsizetype>(i)];
    }
    return name;
}

void ManualPages::paintFlow(QPainter& painter, const QTextDocument& doc, int page) const
{
    const QRectF body = bodyRect();
    const double height = doc.pageSize().height();
    painter.save();
    // Shifts the document up past earlier pages and clips to one page height. Page 2 of 700-high
    // pages shows document y 1400 to 2100 at the body's top.
    painter.translate(body.left(), body.top() - page * height);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * height, body.width(), height);
    painter.setClipRect(context.clip);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

void ManualPages::paintFrame(QPainter& painter, int printedPage, const QString& chapter) const
{
    const QRectF body = bodyRect();
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    f.setPointSizeF(8.5);
    painter.save();
    painter.setFont(f);
    painter.setPen(kFrameText);
    const double headerBase = body.top() - pt(18);
    const QRectF header(body.left(), headerBase - pt(12), body.width(), pt(12));
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, chapter);
    painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, runningTitle());
    painter.setPen(QPen(kFrameText, pt(0.5)));
    painter.drawLine(QPointF(body.left(), headerBase + pt(3)), QPointF(body.right(), headerBase + pt(3)));
    painter.setPen(kFrameText);
    const QRectF footer(body.left(), body.bottom() + pt(22), body.width(), pt(12));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, QString::number(printedPage));
    painter.restore();
}

void ManualPages::paintPage(QPainter& painter, int index) const
{
    painter.fillRect(QRectF(QPointF(0, 0), page_), Qt::white);
    if (index == 0) {
        // The title a little above the middle of the page.
        const QRectF body = bodyRect();
        const double height = title_->size().height();
        painter.save();
        // Putting 0.4 of the free height above the title sets it a little high. max stops a title
        // taller than the body from starting above it.
        painter.translate(body.left(), std::max(body.top(), body.top() + (body.height() - height) * 0.4));
        title_->drawContents(&painter);
        painter.restore();
        return;
    }
    // Indexes 1 to tocPages_ are contents pages. Every printed number is index + 1, because the
    // title page counts as 1.
    if (index <= tocPages_) {
        paintFlow(painter, *toc_, index - 1);
        paintFrame(painter, index + 1, QStringLiteral("Spis treści"));
        return;
    }
    const int bodyPage = index - 1 - tocPages_;
    paintFlow(painter, *body_, bodyPage);
    paintFrame(painter, index + 1, chapterOn(bodyPage));
}

}  // namespace manualgen
