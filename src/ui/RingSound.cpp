#include "ui/RingSound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

namespace ui {

RingSound::RingSound(std::function<QString()> file, QObject* parent) : QObject(parent), file_(std::move(file))
{
}

RingSound::~RingSound() = default;

void RingSound::start()
{
    ringing_ = true;
    const QString file = file_();
    if (!QFileInfo(file).isFile()) {
        if (!complained_) {
            complained_ = true;
            std::fprintf(stderr, "rovizov: the ring file %s is missing; the telephone rings silently\n",
                         qPrintable(file));
        }
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setLoopCount(QSoundEffect::Infinite);
        connect(effect_.get(), &QSoundEffect::statusChanged, this, [this] {
            if (effect_->status() == QSoundEffect::Error && !complained_) {
                complained_ = true;
                std::fprintf(stderr,
                             "rovizov: the ring cannot be played (no audio device?); it rings silently\n");
            }
        });
    }
    const QUrl url = QUrl::fromLocalFile(file);
    if (effect_->source() != url) {
        effect_->setSource(url);
    }
    effect_->play();
}

void RingSound::stop()
{
    ringing_ = false;
    if (effect_) {
        effect_->stop();
    }
}

}  // namespace ui
