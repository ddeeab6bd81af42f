#include "ui/RingSound.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

#include "app/RingFile.h"

namespace ui {

RingSound::RingSound(std::function<QString()> chosen, QString standard, QObject* parent)
    : QObject(parent), chosen_(std::move(chosen)), standard_(std::move(standard))
{
}

RingSound::~RingSound() = default;

bool RingSound::playable(const QString& file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = f.read(static_cast<qint64>(app::kRingHeaderBytes));
    return app::ringFilePlayable(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

QString RingSound::fileToPlay()
{
    const QString chosen = chosen_ ? chosen_() : QString();
    if (chosen.isEmpty()) {
        return standard_;
    }
    if (playable(chosen)) {
        return chosen;
    }
    if (chosen != reported_) {
        reported_ = chosen;
        emit unplayable(chosen);
    }
    return standard_;
}

void RingSound::start()
{
    ringing_ = true;
    const QString file = fileToPlay();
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
