#pragma once
// The incoming-call alert beside the notification area: a small frameless window that slides
// out from behind the panel, shows who is calling, is slightly see-through (opaque while the
// pointer is over it) and never takes the focus. A click hides it and brings the telephone to
// the front (the owner connects `clicked`).
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AlertPlacement.h"
#include "app/StyledText.h"
#include "ui/face/QtTextMeasurer.h"

namespace ui {

// What the alert asks of the desktop and of the program.
struct AlertDesktop {
    std::function<std::vector<app::AlertScreen>()> screens;  // the primary first
    std::function<std::optional<app::Rect>()> trayIcon;      // when the desktop tells
    std::function<bool()> phoneActive;                       // the user looks at the telephone
};

// The desktop's screens as Qt knows them, the primary first.
std::vector<app::AlertScreen> qtScreens();

class TFormAlert : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;
    static constexpr int kAlphaShown = 230;
    static constexpr int kAlphaHovered = 255;
    static constexpr int kAlphaLeft = 190;
    static constexpr int kAlphaStep = 10;

    explicit TFormAlert(AlertDesktop desktop, QWidget* parent = nullptr);

    // Shows the two texts (styled text; either may be empty); both empty hide the window. A
    // new call while it is shown starts the slide again from behind the panel.
    void showAlert(const std::string& first, const std::string& second);
    void hideAlert();

    bool shown() const { return shown_; }
    const std::string& combinedText() const { return combined_; }
    const app::TextBlock& layout() const { return layout_; }
    const app::AlertPlacement& placement() const { return placement_; }
    int alpha() const { return alpha_; }
    int alphaTarget() const { return alphaTarget_; }
    const QImage& image() const { return image_; }
    const QTimer& appearTimer() const { return timerAppear_; }
    const QTimer& fadeTimer() const { return timerFade_; }

    // One step of the slide and of the fade (the timers' handlers).
    void TimerAppearTimer();
    void TimerFadeTimer();
    // The pointer came or went.
    void pointerOver(bool over);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawImage();
    void applyAlpha();

    AlertDesktop desktop_;
    QtTextMeasurer fonts_;
    QTimer timerAppear_;
    QTimer timerFade_;
    QImage image_;
    std::string combined_;
    app::TextBlock layout_;
    app::AlertPlacement placement_;
    int top_ = 0;
    int alpha_ = kAlphaShown;
    int alphaTarget_ = kAlphaShown;
    bool shown_ = false;
};

}  // namespace ui
