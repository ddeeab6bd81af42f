#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>
#include <vector>

class QPainter;

namespace manualgen {

struct ManualSource;

// The manual laid out on A4 pages: a title page, the table of contents, then the chapters,
// with the chapter's name over each page and its number under it. Laid out once; a painter
// scaled from the layout's pixels to its device's draws any page.
class ManualPages {
public:
    struct Heading {
        int level;
        QString text;
        int page;  // printed page number
    };

    // Lays the manual out in the units of the default font resolution, `layoutDpi` pixels
    // per inch (the text is measured there and drawn scaled, so it stays vector text in the
    // PDF). Fails with the pictures that could not be loaded.
    bool layOut(const ManualSource& source, const QString& imageFolder, double layoutDpi,
                QStringList& failedPictures);

    int pageCount() const { return 1 + tocPages_ + bodyPages_; }
    QSizeF pageSize() const { return page_; }
    const std::vector<Heading>& headings() const { return headings_; }

    // Draws page `index` (0 = title page) with the painter's origin at the page's corner.
    void paintPage(QPainter& painter, int index) const;

private:
    double pt(double points) const { return points * pixelsPerPoint_; }
    QRectF bodyRect() const;
    void buildContents();
    void paintFlow(QPainter& painter, const QTextDocument& doc, int page) const;
    void paintFrame(QPainter& painter, int printedPage, const QString& chapter) const;
    QString chapterOn(int bodyPage) const;

    double pixelsPerPoint_ = 1.0;
    QSizeF page_;
    std::unique_ptr<QTextDocument> title_;
    std::unique_ptr<QTextDocument> toc_;
    std::unique_ptr<QTextDocument> body_;
    int tocPages_ = 0;
    int bodyPages_ = 0;
    std::vector<Heading> headings_;
    std::vector<int> chapterStart_;  // body page of each chapter heading, in order
    QStringList chapterNames_;
};

}  // namespace manualgen
