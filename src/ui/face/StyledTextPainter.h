#pragma once
// Draws laid-out text (app::layoutText, app::layoutLine): each run in its style, cut to the
// block's rectangle. Shared by the face, the hint and any window showing styled text.
#include <QColor>
#include <QPainter>

#include "app/StyledText.h"
#include "ui/face/QtTextMeasurer.h"

namespace ui {

void paintText(QPainter& p, const QtTextMeasurer& fonts, const app::TextBlock& block, const QColor& colour);

}  // namespace ui
