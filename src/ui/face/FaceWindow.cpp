#include "ui/face/FaceWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <optional>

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

}  // namespace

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
    std::optional<app::Background> shapedFor;
    bool screenWatched = false;
    bool denseTried = false;
};

FaceWindow::FaceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), impl_(std::make_unique<Impl>())
{
    // Translucency must be set before the window first appears.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

FaceWindow::~FaceWindow() = default;

bool FaceWindow::loadPictures(const QString& imagesFolder, QString* problem)
{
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
    d.frame = d.builder.build(*d.data, d.extended, d.looks, common::localNow());
    d.composer.compose(d.frame, d.pictures, scale, d.image);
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

}  // namespace ui
