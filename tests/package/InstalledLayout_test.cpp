// Where the program looks for its pictures, and what it says when they are not there: an
// installed program must find the data installed with it under any prefix.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <filesystem>
#include <ostream>
#include <string>

#include "common/TestFolder.h"
#include "ui/DataFolder.h"
#include "ui/face/FacePictures.h"

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

struct Layout {
    const char* name;
    bool imagesBesideProgram;
    bool imagesInstalled;
    const char* expected;  // "bin" or "data": the folder the program uses
};

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

class DataFolderChoice : public testing::TestWithParam<Layout> {};

TEST_P(DataFolderChoice, PicksTheFolderWithPictures)
{
    const Layout& layout = GetParam();
    testing_support::TestFolder root;
    const std::filesystem::path prefix = root.path() / "opt" / "rovizov";
    const std::filesystem::path bin = prefix / "bin";
    const std::filesystem::path data = bin / ROVIZOV_DATADIR_FROM_BINDIR;
    std::filesystem::create_directories(bin);
    if (layout.imagesBesideProgram) {
        std::filesystem::create_directories(bin / "images");
    }
    if (layout.imagesInstalled) {
        std::filesystem::create_directories(data / "images");
    }

    const QString chosen = ui::pickDataFolder(ui::dataFolderCandidates(q(bin)));

    const std::filesystem::path expected = std::string(layout.expected) == "bin" ? bin : data;
    EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(q(expected)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderChoice,
                         testing::Values(Layout{"installed", false, true, "data"},
                                         Layout{"build_tree", true, false, "bin"},
                                         Layout{"both", true, true, "bin"},
                                         // Nothing anywhere: the installed folder, which the
                                         // message then names.
                                         Layout{"none", false, false, "data"}),
                         [](const testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

TEST(MissingPictures, OneMessageNamesTheFolder)
{
    testing_support::TestFolder root;
    const QString images = q(root.path() / "usr" / "share" / "rovizov" / "images");

    ui::FacePictures pictures;
    QString problem;
    ASSERT_FALSE(pictures.load(images, &problem, false));

    EXPECT_TRUE(problem.contains(QStringLiteral("Nie znaleziono folderu z obrazkami")))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(images))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("Zainstaluj ponownie"))) << problem.toStdString();
}

TEST(MissingPictures, AFolderWithoutAPictureNamesTheFile)
{
    testing_support::TestFolder root;
    const std::filesystem::path images = root.path() / "images";
    std::filesystem::create_directories(images);

    ui::FacePictures pictures;
    QString problem;
    ASSERT_FALSE(pictures.load(q(images), &problem, false));

    EXPECT_FALSE(problem.contains(QStringLiteral("Nie znaleziono folderu"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral(".bmp"))) << problem.toStdString();
}

}  // namespace
