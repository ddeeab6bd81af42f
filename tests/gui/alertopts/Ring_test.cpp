// The ring's file: the options' choice when it can be played, the program's own otherwise,
// said once per file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ui/RingSound.h"

namespace {

const QString kStandard = QStringLiteral(ROVIZOV_DATA_DIR "/sounds/ring.wav");

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Ring, PlaysTheChosenFileOrTheProgramsOwn)
{
    ASSERT_TRUE(ui::RingSound::playable(kStandard)) << "the program's own ring is made at build time";
    QTemporaryDir dir;
    QString chosen;
    ui::RingSound ring([&] { return chosen; }, kStandard);
    QSignalSpy unplayable(&ring, &ui::RingSound::unplayable);

    EXPECT_EQ(ring.fileToPlay(), kStandard);  // nothing chosen: a new user hears a ring too

    chosen = dir.filePath(QStringLiteral("moj.wav"));
    QFile::copy(kStandard, chosen);
    EXPECT_EQ(ring.fileToPlay(), chosen);

    // Not a sound, missing, a folder: the program's own ring, and one message per file.
    const QString text = dir.filePath(QStringLiteral("notatka.wav"));
    write(text, "nie dźwięk");
    for (const QString& bad : {text, dir.filePath(QStringLiteral("brak.wav")), dir.path()}) {
        chosen = bad;
        EXPECT_EQ(ring.fileToPlay(), kStandard) << bad.toStdString();
        ring.checkChosen();
        EXPECT_EQ(ring.fileToPlay(), kStandard) << bad.toStdString();
    }
    ASSERT_EQ(unplayable.count(), 3);
    EXPECT_EQ(unplayable[0][0].toString(), text);
}

// Without its file the ring is silent and the telephone goes on; playing without an audio
// device is left to the smoke test, which rings the real program under Xvfb (the sound
// system keeps its loader for the life of the process).
TEST(Ring, WithoutItsFileTheTelephoneRingsSilently)
{
    ui::RingSound ring([] { return QString(); }, QStringLiteral("/nonexistent/ring.wav"));
    ring.start();
    EXPECT_TRUE(ring.ringing());
    ring.start();  // a second ring report while ringing
    ring.stop();
    EXPECT_FALSE(ring.ringing());
}

}  // namespace
