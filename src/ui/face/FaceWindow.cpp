#include "ui/face/FaceWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "app/SkinPointer.h"
#include "ui/face/FaceAccessible.h"

#include "common/CallTime.h"
#include "ui/face/Compositor.h"
#include "ui/face/FaceComposer.h"
#include "ui/face/FacePictures.h"
#include "ui/face/QtTextMeasurer.h"

namespace ui {

namespace {

// From this device pixel ratio on, the double-density pictures look better than scaled ones.
constexpr qreal kDenseFrom = 1.5;

bool anyDenseScreen()
{
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->devicePixelRatio() >= kDenseFrom) {
            return true;
        }
    }
    return false;
}

app::FacePoint facePoint(QPoint p)
{
    return {p.x(), p.y()};
}

QPoint qPoint(app::FacePoint p)
{
    return {p.x, p.y};
}

app::SkinPointer::Metrics pointerMetrics()
{
    app::SkinPointer::Metrics m;
    m.dragWidth = QApplication::startDragDistance();
    m.dragHeight = QApplication::startDragDistance();
    m.doubleClickMs = static_cast<std::uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return m;
}

}  // namespace

// The face's reports: the looks follow them, then they go out as signals.
class FaceWindow::Pointer final : public app::SkinListener {
public:
    explicit Pointer(FaceWindow& w) : w_(w), tracker(*this, pointerMetrics()) {}

    void SkinEnter(int e, app::FacePoint at) override
    {
        w_.setLook(e, e == tracker.SkinPressed() ? pressedLook(e, at) : app::Look::Hover);
        emit w_.elementEntered(e);
    }
    void SkinLeave(int e, app::FacePoint) override
    {
        w_.setLook(e, app::Look::Normal);
        emit w_.elementLeft(e);
    }
    void SkinPress(int e, app::FacePoint at) override
    {
        if (e != -1) {
            w_.setLook(e, pressedLook(e, at));
        }
        emit w_.elementPressed(e);
    }
    void SkinClick(int e, app::FacePoint at) override
    {
        if (e != -1) {
            w_.setLook(e, app::Look::Normal);
        }
        emit w_.elementClicked(e, qPoint(at));
    }
    void SkinDoubleClick(int e, app::FacePoint at) override
    {
        if (e != -1) {
            w_.setLook(e, app::Look::Normal);
        }
        emit w_.elementDoubleClicked(e, qPoint(at));
    }
    void SkinDrop(int target, int dragged, app::FacePoint at) override
    {
        emit w_.elementDropped(target, dragged, qPoint(at));
    }

    FaceWindow& w_;
    app::SkinPointer tracker;
    std::function<bool()> dragAllowed = [] { return true; };
    int row = -1;
    // Moving the window by hand where the window system does not move it.
    bool movingByHand = false;
    QPoint grabOffset;

private:
    // The rocker is pressed on the half the pointer is on.
    app::Look pressedLook(int e, app::FacePoint at) const
    {
        return e == app::element::Rocker && !app::rockerUpper(w_.yInElement(e, qPoint(at)))
                   ? app::Look::PressedLower
                   : app::Look::Pressed;
    }
};

struct FaceWindow::Impl {
    FacePictures pictures;
    QtTextMeasurer fonts;
    FaceComposer composer{fonts};
    app::FaceFrameBuilder builder{fonts};
    app::FaceLooks looks;
    bool loaded = false;
    bool extended = false;
    std::optional<app::FaceData> data;
    bool dirty = false;
    bool composeQueued = false;
    app::FaceFrame frame;
    QImage image;
    int composedScale = 0;  // 0: nothing composed from the pictures loaded
    std::optional<app::Background> shapedFor;
    bool screenWatched = false;
    bool denseTried = false;
};

FaceWindow::FaceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      impl_(std::make_unique<Impl>()),
      pointer_(std::make_unique<Pointer>(*this))
{
    // Translucency must be set before the window first appears.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);  // hover without a button held
    setFocusPolicy(Qt::StrongFocus);
    static const bool readerReady = [] {
        QAccessible::installFactory(faceAccessibleFactory);
        return true;
    }();
    (void)readerReady;
}

FaceWindow::~FaceWindow() = default;

bool FaceWindow::loadPictures(const QString& imagesFolder, QString* problem)
{
    impl_->composedScale = 0;
    impl_->loaded = impl_->pictures.load(imagesFolder, problem, anyDenseScreen());
    if (impl_->loaded) {
        applySize();
        scheduleCompose();
    }
    return impl_->loaded;
}

void FaceWindow::setExtended(bool on)
{
    if (impl_->extended == on) {
        return;
    }
    impl_->extended = on;
    applySize();
    scheduleCompose();
}

bool FaceWindow::extended() const
{
    return impl_->extended;
}

void FaceWindow::applySize()
{
    if (!impl_->loaded) {
        return;
    }
    setFixedSize(impl_->pictures.size(app::backgroundFor(impl_->extended, false)));
}

void FaceWindow::redraw(const app::FaceData& state)
{
    impl_->data.emplace(state);
    scheduleCompose();
}

void FaceWindow::scheduleCompose()
{
    impl_->dirty = true;
    if (impl_->composeQueued || !impl_->data || !impl_->loaded) {
        return;
    }
    impl_->composeQueued = true;
    QTimer::singleShot(0, this, [this] {
        impl_->composeQueued = false;
        composeNow();
    });
}

void FaceWindow::composeNow() const
{
    Impl& d = *impl_;
    if (!d.dirty || !d.data || !d.loaded) {
        return;
    }
    d.dirty = false;
    int scale = 1;
    if (devicePixelRatioF() >= kDenseFrom) {
        // A window that moved to a dense screen reads the dense pictures then (once); without
        // them the normal ones are scaled.
        if (!d.pictures.hasDoubleDensity() && !d.denseTried) {
            d.denseTried = true;
            d.pictures.loadDoubleDensity(nullptr);
        }
        scale = 2;
    }
    app::FaceFrame next = d.builder.build(*d.data, d.extended, d.looks, common::localNow());
    if (scale == d.composedScale && next == d.frame) {
        return;  // a report that changed nothing the face shows costs no picture
    }
    d.frame = std::move(next);
    d.composer.compose(d.frame, d.pictures, scale, d.image);
    d.composedScale = scale;
    auto* self = const_cast<FaceWindow*>(this);
    if (d.shapedFor != d.frame.background) {
        d.shapedFor = d.frame.background;
        // Without a compositor the transparent corners would show black: cut them away.
        if (desktopComposites()) {
            self->clearMask();
        } else {
            self->setMask(opaqueRegion(d.image));
        }
    }
    self->update();
}

const QImage& FaceWindow::frame() const
{
    composeNow();
    return impl_->image;
}

const app::FaceFrame& FaceWindow::lastFrame() const
{
    composeNow();
    return impl_->frame;
}

int FaceWindow::elementAt(QPoint pos) const
{
    const app::FaceFrame& f = lastFrame();
    for (int e = 0; e < app::kElementCount; ++e) {
        const app::SkinElement& el = f.elements[static_cast<std::size_t>(e)];
        if (el.visible && !el.disabled &&
            impl_->pictures.alphaAt(el.picture, pos.x() - el.x, pos.y() - el.y) >= 128) {
            return e;
        }
    }
    return -1;
}

int FaceWindow::displayRowAt(QPoint pos) const
{
    return lastFrame().display.rowAt(pos.x(), pos.y());
}

void FaceWindow::setLook(int element, app::Look look)
{
    impl_->looks.set(element, look);
    scheduleCompose();
}

void FaceWindow::resetLooks()
{
    impl_->looks.reset();
    scheduleCompose();
}

void FaceWindow::paintEvent(QPaintEvent*)
{
    composeNow();
    QPainter p(this);
    // At a ratio between the pictures' scales (1.25, 1.5) the frame is scaled smoothly.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), impl_->image);
}

void FaceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!impl_->screenWatched && windowHandle() != nullptr) {
        impl_->screenWatched = true;
        // Another screen may have another density.
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { scheduleCompose(); });
    }
    scheduleCompose();
}

// --- input

int FaceWindow::displayRowItem(int row) const
{
    const std::vector<int>& items = lastFrame().display.rowItems;
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)] : -1;
}

int FaceWindow::yInElement(int element, QPoint pos) const
{
    if (element < 0 || element >= app::kElementCount) {
        return 0;
    }
    return pos.y() - lastFrame().elements[static_cast<std::size_t>(element)].y;
}

int FaceWindow::hoveredElement() const
{
    return pointer_->tracker.SkinHovered();
}

int FaceWindow::pressedElement() const
{
    return pointer_->tracker.SkinPressed();
}

void FaceWindow::setDragAllowed(std::function<bool()> allowed)
{
    pointer_->dragAllowed = std::move(allowed);
}

QRect FaceWindow::elementRect(int element) const
{
    if (element < 0 || element >= app::kElementCount) {
        return {};
    }
    const app::SkinElement& el = lastFrame().elements[static_cast<std::size_t>(element)];
    if (!el.visible) {
        return {};
    }
    const QImage* picture = impl_->pictures.slot(el.picture, 1);
    return picture != nullptr ? QRect(QPoint(el.x, el.y), picture->size()) : QRect();
}

void FaceWindow::activateElement(int element)
{
    const QRect r = elementRect(element);
    if (!r.isEmpty()) {
        emit elementClicked(element, r.center());
    }
}

void FaceWindow::mouseMoveEvent(QMouseEvent* event)
{
    Pointer& p = *pointer_;
    if (p.movingByHand) {
        if (event->buttons().testFlag(Qt::LeftButton)) {
            move(event->globalPosition().toPoint() - p.grabOffset);
        }
        return;
    }
    const QPoint pos = event->position().toPoint();
    p.tracker.SkinMouseMove(elementAt(pos), facePoint(pos));
    if (p.dragAllowed() && p.tracker.SkinShouldStartDrag(facePoint(pos))) {
        p.tracker.SkinStartDrag();
    }
    const int row = displayRowAt(pos);
    if (row != p.row) {
        p.row = row;
        emit pointerOverRow(row, displayRowItem(row));
    }
}

// A second press in quick succession comes as a double-click event; the face tells a double
// click itself, so both are a press.
void FaceWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        leftButtonDown(event);
    }
}

void FaceWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        leftButtonDown(event);
    }
}

void FaceWindow::leftButtonDown(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    app::SkinPointer& t = pointer_->tracker;
    // The pointer may have come without a move (a window just shown under it).
    t.SkinMouseMove(elementAt(pos), facePoint(pos));
    t.SkinMouseDown(facePoint(pos));
    if (t.SkinHovered() != -1) {
        return;
    }
    // The background: the button's release is reported now, then the window moves with the
    // pointer.
    t.SkinMouseUp(facePoint(pos), static_cast<std::uint32_t>(event->timestamp()));
    beginWindowMove(event->globalPosition().toPoint());
}

void FaceWindow::beginWindowMove(QPoint globalPos)
{
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        return;
    }
    pointer_->movingByHand = true;
    pointer_->grabOffset = globalPos - pos();
}

void FaceWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (event->button()) {
        case Qt::LeftButton:
            if (pointer_->movingByHand) {
                pointer_->movingByHand = false;
                return;
            }
            pointer_->tracker.SkinMouseUp(facePoint(pos), static_cast<std::uint32_t>(event->timestamp()));
            break;
        case Qt::RightButton:
            emit rightClicked(pointer_->tracker.SkinHovered(), event->globalPosition().toPoint());
            break;
        case Qt::MiddleButton:
            emit middleClicked();
            break;
        default:
            break;
    }
}

void FaceWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    pointer_->tracker.SkinMouseLeave(facePoint(mapFromGlobal(QCursor::pos())));
    if (pointer_->row != -1) {
        pointer_->row = -1;
        emit pointerOverRow(-1, -1);
    }
}

void FaceWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        pointer_->tracker.SkinMouseLeave(facePoint(mapFromGlobal(QCursor::pos())));
        pointer_->movingByHand = false;
        resetLooks();
        emit focusLost();
    }
}

}  // namespace ui
