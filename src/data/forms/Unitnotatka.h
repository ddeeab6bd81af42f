#pragma once
// The popup note beside the phone: a small frameless window, always on top, that shows a
// caller's or callee's notes without taking the focus. A click on its close mark hides it;
// pressing anywhere else drags it. Its size and place are the rules' (NotePopupLayout); it
// never leaves the screen the phone stands on.
#include <QFont>
#include <QImage>
#include <QWidget>

#include "data/NotatkaPopup.h"

namespace data::forms {

class TFormNotatka : public QWidget {
    Q_OBJECT
public:
    // `imagesFolder` holds "close_note.bmp".
    explicit TFormNotatka(const QString& imagesFolder, QWidget* parent = nullptr);

    // Shows the texts beside the phone window whose frame is `phone`, without activating.
    void showNote(const NotePopupTexts& texts, const QRect& phone);
    void hideNote();
    const NotePopupTexts& texts() const { return texts_; }
    const NotePopupLayout& layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont font_;
    QFont bold_;
    QImage closeMark_;
    NotePopupTexts texts_;
    NotePopupLayout layout_;
    QPoint dragFrom_;
    bool dragging_ = false;
};

}  // namespace data::forms
