#pragma once
// The logged-in telephone: a frameless, translucent top-level window as large as its
// background picture, showing the face composed from the program's state. The main window
// owns it, shows it at login and hides it at logout.
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/FaceData.h"
#include "app/FaceFrame.h"
#include "app/FaceLayout.h"

namespace ui {

class FaceWindow : public QWidget {
    Q_OBJECT
public:
    explicit FaceWindow(QWidget* parent = nullptr);
    ~FaceWindow() override;

    // Reads every picture from `imagesFolder` ("images" of the installed data or the build
    // tree). False when a picture is missing or damaged; `problem` then names the file and
    // says what is wrong with it.
    bool loadPictures(const QString& imagesFolder, QString* problem);

    // Normal (12 buttons) or extended (24 buttons) face; the window takes the background's size.
    void setExtended(bool on);
    bool extended() const;

    // Composes one frame from the program's state and puts it on the screen.
    void redraw(const app::FaceData& data);
    // The last composed frame (device-independent pixels times the pictures' scale).
    const QImage& frame() const;

    // --- what the face's input reads and sets ---
    // Repaints are coalesced: redraw() only notes the data, and the frame is composed once,
    // when the event loop comes back (or at once when frame() or one of these is asked).
    // The objects behind the data must live as long as the window.
    // The decisions of the last frame: each element's picture, place and state, the display's
    // rows and what each stands for, the soft keys.
    const app::FaceFrame& lastFrame() const;
    // The element under a point of the window: visible, not disabled, its picture's alpha at
    // least 128 there; tried in order 0..81. -1 for none.
    int elementAt(QPoint pos) const;
    // The display row under a point (its index in lastFrame().display.rows), -1 for none.
    int displayRowAt(QPoint pos) const;
    // An element's look (normal, hover, pressed); the next frame shows it.
    void setLook(int element, app::Look look);
    // Every element back to its normal look (the window lost the pointer or the focus).
    void resetLooks();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void composeNow() const;
    void scheduleCompose();
    void applySize();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
