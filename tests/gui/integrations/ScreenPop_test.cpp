// The screen pop for real: the template split, the caller's data filled in and the program
// started detached, without a shell. A small program writes the arguments it was given into a
// pipe; whatever the caller's name holds (quotes, ';', '$()', '`', a line break, blanks), the
// configured program runs alone, with the name as one argument, and nothing else runs.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <cerrno>
#include <string>
#include <vector>

#include "app/ScreenPop.h"
#include "ui/integrations/ScreenPopRunner.h"

namespace {

constexpr int kBoundMs = 20000;  // a bound for a program that never writes, not a measurement

class ScreenPopRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fifo = dir.filePath(QStringLiteral("argv")).toStdString();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opened for reading and writing, so the open never waits and the read waits for data.
        fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    // The arguments the probe wrote, once its "end" line has come.
    std::vector<std::string> received()
    {
        std::string data;
        while (data.size() < 4 || data.compare(data.size() - 4, 4, "end\n") != 0) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, kBoundMs);
            if (ready <= 0) {
                ADD_FAILURE() << "the screen pop's program wrote nothing; so far: " << data;
                return {};
            }
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                ADD_FAILURE() << "the pipe failed: " << errno;
                return {};
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
        std::vector<std::string> words;
        std::size_t at = 0;
        while (data.compare(at, 4, "end\n") != 0) {
            const std::size_t colon = data.find(':', at);
            const std::size_t length = std::stoul(data.substr(at, colon - at));
            words.push_back(data.substr(colon + 1, length));
            at = colon + 1 + length + 1;
        }
        return words;
    }

    bool run(const std::string& templ, const std::string& number, const std::string& name)
    {
        const app::ScreenPopTemplate t = app::parseScreenPopTemplate(templ);
        EXPECT_TRUE(t.ok()) << t.fault;
        return ui::ScreenPopRunner({}).run(app::screenPopAction(t, number, name));
    }

    QTemporaryDir dir;
    std::string fifo;
    int fd = -1;
};

TEST_F(ScreenPopRun, HostileCallerDataReachOnlyTheConfiguredProgramAsOneArgument)
{
    const std::string marker = dir.filePath(QStringLiteral("pwned")).toStdString();
    const std::vector<std::string> names = {
        "Jan \"Kowalski\"; touch " + marker,
        "$(touch " + marker + ") `touch " + marker + "`",
        "Ewa\ntouch " + marker,
        "' ; touch " + marker + " ; '",
        "  a  b  ",
        "%n %c %% \\",
    };
    const std::string templ = "\"" ROVIZOV_ARGV_PROBE "\" '" + fifo + "' --tel=%n \"--name\" %c";
    for (const std::string& name : names) {
        ASSERT_TRUE(run(templ, "601;222 $(id)", name)) << name;
        EXPECT_EQ(received(), (std::vector<std::string>{"--tel=601;222 $(id)", "--name", name})) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker))) << "the caller's text ran as a command";
}

TEST_F(ScreenPopRun, AProgramThatCannotStartIsReportedAndAnAddressGoesToTheBrowser)
{
    QString problem;
    const app::ScreenPopTemplate missing =
        app::parseScreenPopTemplate(dir.filePath(QStringLiteral("no-such-program")).toStdString() + " %n");
    EXPECT_FALSE(ui::ScreenPopRunner({}).run(app::screenPopAction(missing, "601", ""), &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("no-such-program"))) << problem.toStdString();

    std::vector<QUrl> opened;
    const ui::ScreenPopRunner browser([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const app::ScreenPopTemplate url =
        app::parseScreenPopTemplate("https://crm.example/szukaj?tel=%n&kto=%c");
    ASSERT_TRUE(browser.run(app::screenPopAction(url, "601", "Jan & Ewa#1")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), QStringLiteral("crm.example"));
    const QUrlQuery query(opened[0]);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("tel"), QUrl::FullyDecoded), QStringLiteral("601"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("kto"), QUrl::FullyDecoded), QStringLiteral("Jan & Ewa#1"));
    EXPECT_TRUE(opened[0].fragment().isEmpty());
}

}  // namespace
