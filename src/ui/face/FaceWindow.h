#pragma once
// The logged-in telephone: a frameless, translucent top-level window as large as its
// background picture, showing the face composed from the program's state. The main window
// owns it, shows it at login and hides it at logout.
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/FaceData.h"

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
