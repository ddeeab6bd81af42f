// The program's start and end around its data: an application folder that cannot be written
// is named once and the program runs on; a data folder without the face's pictures is named
// in one message after which the program ends; at the end the call lists are saved.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "LoopbackRig.h"
#include "ShellRig.h"
#include "ui/LoginWindow.h"
#include "ui/Program.h"

namespace guitest {
namespace {

// Loopback endpoints with ports nobody answers on: the program searches and finds nothing.
app::BrainEndpoints quietEndpoints()
{
    app::BrainEndpoints e;
    e.discoveryDestination = e2e::kPbxAddress;
    e.bindAddress = e2e::kPbxAddress;
    e.discoveryPort = e2e::freeUdpPort();
    e.eventPort = e2e::freeUdpPort();
    e.commandPort = 9;
    return e;
}

TEST(Program, UnwritableFolderIsNamedOnceAndTheProgramRunsOn)
{
    QTemporaryDir dir;
    // A file where a folder should be: nothing can be made below it.
    const QString blocker = dir.filePath(QStringLiteral("plik"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui::ProgramOptions options;
    options.appFolder = std::filesystem::path(blocker.toStdString()) / "VKL System" / "Rovizov";
    options.dataFolder = QStringLiteral(ROVIZOV_DATA_DIR);
    options.endpoints = quietEndpoints();
    ui::Program program(options);
    EXPECT_FALSE(program.folderWritable());
    ASSERT_TRUE(program.start());
    const std::vector<ui::kit::TFormMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->labelText()->text().contains(QString::fromStdString(options.appFolder.string())));
    EXPECT_TRUE(program.mainWindow().login()->isVisible());
    boxes[0]->button(2)->click();
    program.shutdown();
    EXPECT_FALSE(std::filesystem::exists(options.appFolder));
}

TEST(Program, MissingPicturesAreNamedAndTheProgramEnds)
{
    QTemporaryDir dir;
    ui::ProgramOptions options;
    options.appFolder = std::filesystem::path(dir.path().toStdString()) / "app";
    options.dataFolder = dir.path();  // no images/ here
    options.endpoints = quietEndpoints();
    ui::Program program(options);
    QSignalSpy quit(&program, &ui::Program::quitRequested);
    EXPECT_FALSE(program.start());
    const std::vector<ui::kit::TFormMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Błąd krytyczny!"));
    EXPECT_TRUE(boxes[0]->labelText()->text().contains(QStringLiteral("images")));
    EXPECT_EQ(quit.count(), 0);
    boxes[0]->button(2)->click();
    EXPECT_EQ(quit.count(), 1);
    program.shutdown();
}

TEST(Program, DamagedFilesAreNamedOnceWithTheirCopies)
{
    QTemporaryDir dir;
    ui::ProgramOptions options;
    options.appFolder = std::filesystem::path(dir.path().toStdString()) / "app";
    options.dataFolder = QStringLiteral(ROVIZOV_DATA_DIR);
    options.endpoints = quietEndpoints();
    std::filesystem::create_directories(options.appFolder);
    {
        // A phone book whose first field comes before any contact: it loads nothing.
        QFile book(QString::fromStdString((options.appFolder / "ks_tel.kt").string()));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        const char bytes[] = {1, 0, 0, 0, 3, 0, 0, 0, 'J', 'a', 'n'};
        book.write(bytes, sizeof bytes);
    }
    ui::Program program(options);
    ASSERT_TRUE(program.start());
    const std::vector<ui::kit::TFormMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = boxes[0]->labelText()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("ks_tel.kt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ks_tel.kt.damaged-"))) << text.toStdString();
    program.shutdown();
}

TEST(Program, CallListsAreSavedAtTheEnd)
{
    QTemporaryDir dir;
    ui::ProgramOptions options;
    options.appFolder = std::filesystem::path(dir.path().toStdString()) / "app";
    options.dataFolder = QStringLiteral(ROVIZOV_DATA_DIR);
    options.endpoints = quietEndpoints();
    {
        data::Konfiguracja config(options.appFolder);
        config.setPbxName("Centrala");
    }
    ui::Program program(options);
    ASSERT_TRUE(program.folderWritable());
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(openBoxes().empty());
    program.shutdown();
    for (std::string_view base : {data::HistoriaRozmow::kMissedFile, data::HistoriaRozmow::kReceivedFile,
                                  data::HistoriaRozmow::kDialledFile}) {
        EXPECT_TRUE(
            std::filesystem::exists(options.appFolder / data::HistoriaRozmow::fileNameFor("Centrala", base)))
            << base;
    }
    EXPECT_FALSE(program.mainWindow().login()->isVisible());
}

}  // namespace
}  // namespace guitest
