#pragma once
// The ring: a WAV file played in a loop while the telephone rings. The sound system is opened
// only when the first ring comes; without an audio device the ring is silent and says so once.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSoundEffect;

namespace ui {

class RingSound : public QObject {
    Q_OBJECT
public:
    // `file` gives the file to play at each ring (the options' choice, else the default).
    explicit RingSound(std::function<QString()> file, QObject* parent = nullptr);
    ~RingSound() override;

    void start();
    void stop();
    bool ringing() const { return ringing_; }

private:
    std::function<QString()> file_;
    std::unique_ptr<QSoundEffect> effect_;
    bool ringing_ = false;
    bool complained_ = false;
};

}  // namespace ui
