// One copy per user, across real processes in a temporary runtime folder: hand-over of a
// "tel:" link and of a number, a refused argument, a lock left by a killed copy, and a
// running copy that does not answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>

#include "ui/SingleInstance.h"

namespace guitest {
namespace {

constexpr int kProcessBoundMs = 20000;  // a bound for a hung child, never a measurement

class SingleInstanceTest : public ::testing::Test {
protected:
    // Starts a probe that should become the first copy; true once it says so.
    bool startFirst(QProcess& p, const char* mode = "first")
    {
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(ROVIZOV_INSTANCE_PROBE), {QString::fromLatin1(mode), runtime.path()});
        if (!p.waitForStarted(kProcessBoundMs) || !p.waitForReadyRead(kProcessBoundMs)) {
            return false;
        }
        return p.readLine().trimmed() == "first";
    }
    struct Second {
        int code;
        QString err;
    };
    Second second(const QString& argument)
    {
        QProcess p;
        p.start(QStringLiteral(ROVIZOV_INSTANCE_PROBE), {QStringLiteral("second"), runtime.path(), argument});
        EXPECT_TRUE(p.waitForFinished(kProcessBoundMs));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
    static QByteArray nextLine(QProcess& p)
    {
        if (!p.canReadLine() && !p.waitForReadyRead(kProcessBoundMs)) {
            return {};
        }
        return p.readLine().trimmed();
    }
    static void end(QProcess& p)
    {
        p.kill();
        p.waitForFinished(kProcessBoundMs);
    }

    QTemporaryDir runtime;
};

TEST_F(SingleInstanceTest, SecondStartHandsOverLinksAndNumbers)
{
    QProcess first;
    ASSERT_TRUE(startFirst(first));
    const struct {
        const char* argument;
        const char* received;
    } cases[] = {
        {"tel:601234567", "got:tel:601234567"},
        {"601 234 567", "got:601 234 567"},
        {"", "got:"},  // no argument: the running copy only comes to the front
    };
    for (const auto& c : cases) {
        const Second s = second(QString::fromLatin1(c.argument));
        EXPECT_EQ(s.code, 0) << c.argument << s.err.toStdString();
        EXPECT_EQ(nextLine(first), QByteArray(c.received));
    }
    end(first);
}

TEST_F(SingleInstanceTest, SecondStartSaysWhyItsArgumentWasIgnored)
{
    QProcess first;
    ASSERT_TRUE(startFirst(first));
    const Second s = second(QStringLiteral("callto:601"));
    EXPECT_EQ(s.code, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("neither a telephone number nor a tel: link")))
        << s.err.toStdString();
    // The first copy took nothing; the next hand-over is the next thing it reports.
    EXPECT_EQ(second(QStringLiteral("tel:12")).code, 0);
    EXPECT_EQ(nextLine(first), QByteArray("got:tel:12"));
    end(first);
}

TEST_F(SingleInstanceTest, LockOfAKilledCopyIsTakenOver)
{
    QProcess dead;
    ASSERT_TRUE(startFirst(dead));
    ::kill(static_cast<pid_t>(dead.processId()), SIGKILL);
    ASSERT_TRUE(dead.waitForFinished(kProcessBoundMs));
    ASSERT_TRUE(QFile::exists(ui::SingleInstance::lockPath(runtime.path())));

    QProcess next;
    ASSERT_TRUE(startFirst(next));
    EXPECT_EQ(second(QStringLiteral("tel:5")).code, 0);
    EXPECT_EQ(nextLine(next), QByteArray("got:tel:5"));
    end(next);
}

TEST_F(SingleInstanceTest, UnansweringCopyEndsTheSecondStartWithAnError)
{
    QProcess mute;
    ASSERT_TRUE(startFirst(mute, "mute"));
    const Second s = second(QStringLiteral("tel:601"));
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("did not answer within 2 s"))) << s.err.toStdString();
    end(mute);
}

TEST_F(SingleInstanceTest, NoRunningCopyMeansNothingToHandOverTo)
{
    // A second start that finds no lock holder never waits longer than its bound.
    const Second s = second(QStringLiteral("tel:1"));
    EXPECT_EQ(s.code, 1);
}

}  // namespace
}  // namespace guitest
