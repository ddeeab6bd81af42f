#pragma once
// The ring: a WAV file played in a loop while the telephone rings. The file is the one chosen
// in the options, or the program's own ring when none is chosen or the chosen one cannot be
// played (said once per file). The sound system is opened only when the first ring comes;
// without an audio device the ring is silent and says so once.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSoundEffect;

namespace ui {

class RingSound : public QObject {
    Q_OBJECT
public:
    // `chosen` gives the options' ring file at each ring (empty: none); `standard` is the
    // program's own ring.
    RingSound(std::function<QString()> chosen, QString standard, QObject* parent = nullptr);
    ~RingSound() override;

    void start();
    void stop();
    bool ringing() const { return ringing_; }

    // The file a ring plays now. A chosen file that cannot be played gives the program's own
    // ring, and is reported through `unplayable` the first time it is met.
    QString fileToPlay();
    // The options changed: a newly chosen file that cannot be played is reported now rather
    // than at the next call.
    void checkChosen() { fileToPlay(); }
    // Whether a file is a ring the player takes (a RIFF WAVE of PCM or float samples).
    static bool playable(const QString& file);

signals:
    void unplayable(const QString& file);

private:
    std::function<QString()> chosen_;
    QString standard_;
    std::unique_ptr<QSoundEffect> effect_;
    QString reported_;  // the last chosen file reported as unplayable
    bool ringing_ = false;
    bool complained_ = false;
};

}  // namespace ui
