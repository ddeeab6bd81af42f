#include "ui/face/StyledTextPainter.h"

namespace ui {

void paintText(QPainter& p, const QtTextMeasurer& fonts, const app::TextBlock& block, const QColor& colour)
{
    if (block.runs.empty()) {
        return;
    }
    const app::Rect& c = block.clip;
    p.save();
    p.setClipRect(QRect(c.left, c.top, c.width(), c.height()));
    p.setPen(colour);
    for (const app::TextRun& run : block.runs) {
        p.setFont(fonts.font(run.pixelSize, run.style));
        p.drawText(QPointF(run.x, run.y + fonts.ascent(run.pixelSize, run.style)),
                   QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())));
    }
    p.restore();
}

}  // namespace ui
