#pragma once
// The logged-in telephone: a frameless, translucent top-level window as large as its
// background picture, showing the face composed from the program's state. The main window
// owns it, shows it at login and hides it at logout.
//
// Input: the face tracks the pointer over its elements itself (hit-tested by each picture's
// alpha, in element order), gives the hovered and pressed elements their looks, and reports
// enter, leave, press, click, double click and drop through its signals, synchronously. A
// press on the background (no element there) reports a click on no element and then moves
// the window: through the window system where it can, else by following the pointer.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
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

    // --- input
    // The display row under a point, with what it stands for.
    int displayRowItem(int row) const;
    // The point's height within an element (its top is 0).
    int yInElement(int element, QPoint pos) const;
    int hoveredElement() const;
    int pressedElement() const;
    // Elements are not dragged while this says no (the exchange synchronises).
    void setDragAllowed(std::function<bool()> allowed);
    // A screen reader pressed an element: it is clicked at its middle.
    void activateElement(int element);
    // Where an element lies in the window (its picture's rectangle); empty when it is hidden.
    QRect elementRect(int element) const;

signals:
    void elementEntered(int element);
    void elementLeft(int element);
    void elementPressed(int element);
    // `element` -1: on the background. `at` in window coordinates.
    void elementClicked(int element, QPoint at);
    void elementDoubleClicked(int element, QPoint at);
    void elementDropped(int target, int dragged, QPoint at);
    void rightClicked(int element, QPoint globalPos);
    void middleClicked();
    // The pointer came over another display row (-1 -1: over none).
    void pointerOverRow(int row, int item);
    // The window lost the focus: the looks are back to normal and the hover is gone.
    void focusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void composeNow() const;
    void scheduleCompose();
    void applySize();
    void leftButtonDown(QMouseEvent* event);
    void beginWindowMove(QPoint globalPos);

    class Pointer;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Pointer> pointer_;
};

}  // namespace ui
