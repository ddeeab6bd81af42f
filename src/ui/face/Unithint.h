#pragma once
// The hint window of the phone face: a small borderless box with styled text that appears a
// second after the pointer came to rest on something (or at once when asked), 15 pixels right
// of and below the pointer, and never takes the focus. A click on it brings the telephone to
// the front (the owner connects `clicked`) and closes it.
#include <QTimer>
#include <QWidget>
#include <string>

#include "app/StyledText.h"
#include "ui/face/QtTextMeasurer.h"

namespace ui {

class TFormHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAppearMs = 1000;
    static constexpr int kWidthLimit = 350;
    static constexpr std::size_t kMaxText = 4095;

    explicit TFormHint(QWidget* parent = nullptr);

    // Shows `text` (UTF-8 with the styled text's markers) for `id` (a face element, or
    // another number the owner chooses). At (x, y) in screen coordinates, or at the pointer
    // when both are -1. An empty text hides the hint.
    void showHint(int id, const std::string& text, int x = -1, int y = -1, bool atOnce = false);
    void hideHint();
    bool isShownFor(int id) const { return shown_ && id == id_; }
    bool shown() const { return shown_; }
    int id() const { return id_; }
    const app::TextBlock& layout() const { return layout_; }

    // TimerAppear's step: the hint comes up without taking the focus.
    void appear();
    const QTimer& appearTimer() const { return timerAppear_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QtTextMeasurer fonts_;
    QTimer timerAppear_;
    app::TextBlock layout_;
    int id_ = -1;
    bool shown_ = false;
};

}  // namespace ui
