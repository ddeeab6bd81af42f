// The smaller pieces of the shell: window placement, what a second start may hand over, the
// grid look, the digits filter, and the menu items that act without another window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <QThread>
#include <thread>
#include "ShellRig.h"

#include "ui/GlobalBookRunner.h"
#include "ui/HandOver.h"
#include "ui/Menus.h"
#include "ui/Unitabout.h"
#include "ui/Unitdebug.h"
#include "ui/WindowPlacement.h"
#include "ui/kit/DigitsFilter.h"
#include "ui/kit/GridCellPainter.h"

namespace guitest {
namespace {

TEST(WindowPlacement, WindowComesBackOntoAScreen)
{
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1000);
    struct Case {
        QRect frame;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {{100, 100, 285, 206}, {left, right}, {100, 100}},           // where it was
        {{2500, 300, 285, 206}, {left, right}, {2500, 300}},         // on the second screen
        {{2500, 300, 285, 206}, {left}, {1920 - 285, 300}},          // that screen is gone
        {{-400, -50, 285, 206}, {left, right}, {0, 0}},              // off the top left
        {{1800, 900, 812, 435}, {left, right}, {1920, 1000 - 435}},  // straddling: into the larger part
        {{100, 100, 3000, 2000}, {left}, {0, 0}},                    // larger than the screen: its corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::keepOnScreens(c.frame, c.screens), c.expected) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(WindowPlacement, PositionSurvivesARestart)
{
    const QString file = guitest::home() + QStringLiteral("/placement-test.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_FALSE(ui::loadPosition(s).has_value());
        ui::savePosition(s, QPoint(-5, 321));
    }
    QSettings again(file, QSettings::IniFormat);
    EXPECT_EQ(ui::loadPosition(again), QPoint(-5, 321));
}

TEST(HandOver, SecondStartArgumentsAreNumbersLinksOrNothing)
{
    using ui::ArgumentKind;
    struct Case {
        const char* argument;
        ArgumentKind kind;
        const char* text;
    } cases[] = {
        {"", ArgumentKind::None, ""},
        {"   ", ArgumentKind::None, ""},
        {"/H", ArgumentKind::Hide, "/H"},
        {"tel:601234567", ArgumentKind::Number, "tel:601234567"},
        {"TEL:+48 601-234-567", ArgumentKind::Number, "tel:+48 601-234-567"},
        {"601 234 567", ArgumentKind::Number, "601 234 567"},
        {"(22) 555-01-02", ArgumentKind::Number, "(22) 555-01-02"},
        {"tel:", ArgumentKind::Invalid, "tel:"},
        {"tel:abc", ArgumentKind::Invalid, "tel:abc"},
        {"/debug", ArgumentKind::Invalid, "/debug"},
        {"callto:601234567", ArgumentKind::Invalid, "callto:601234567"},
        {"+-()", ArgumentKind::Invalid, "+-()"},
    };
    for (const Case& c : cases) {
        const ui::ArgumentCheck check = ui::checkArgument(c.argument);
        EXPECT_EQ(check.kind, c.kind) << c.argument;
        EXPECT_EQ(check.text, c.text) << c.argument;
        EXPECT_EQ(check.reason.empty(), c.kind != ArgumentKind::Invalid) << c.argument;
    }
    EXPECT_EQ(ui::checkArgument(std::string(600, '1')).text.size(), ui::kMaxArgument);
}

TEST(GridCell, RowsStripeAndTheSelectionIsFramed)
{
    const QPalette palette;
    const QColor window = palette.color(QPalette::Base);
    using ui::kit::GridCell;
    auto look = [&](GridCell c) { return ui::kit::gridCellLook(c, palette); };
    EXPECT_EQ(look({1, 5}).fill, window);
    EXPECT_EQ(look({2, 5}).fill, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(look({2, 1}).fill, window);  // a grid with fewer than two rows is plain
    EXPECT_FALSE(look({2, 5}).frame.isValid());

    GridCell row{2, 5, true, true, true};
    EXPECT_EQ(look(row).fill, QColor(119, 153, 238));
    EXPECT_EQ(look(row).frame, QColor(119, 153, 153));
    row.gridFocused = false;
    EXPECT_EQ(look(row).fill, QColor(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(look(row).frame, QColor(0x88, 0x88, 0x88));
    EXPECT_EQ(look(row).text, palette.color(QPalette::Disabled, QPalette::Text));

    GridCell cell{2, 5, true, true, false};
    EXPECT_EQ(look(cell).fill, QColor(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(look(cell).frame, QColor(0x88, 0x88, 0x88));
}

TEST(DigitsFilter, OnlyDigitsStayWhateverIsTypedOrPasted)
{
    QLineEdit edit;
    ui::kit::installDigitsOnly(&edit);
    QTest::keyClicks(&edit, QStringLiteral("1a2 3-"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    edit.setText(QStringLiteral("+48 (601) 234"));
    EXPECT_EQ(edit.text(), QStringLiteral("48601234"));
    EXPECT_EQ(ui::kit::digitsOnly(QStringLiteral("ą1٣2")), QStringLiteral("12"));  // ASCII digits only
}

class MenuTest : public ::testing::Test {
protected:
    void addCalls()
    {
        rig.missed.add("601", "", "", "");
        rig.received.add("602", "", "", "");
        rig.dialled.add("603", "", "", "");
    }
    std::filesystem::path listFile(std::string_view base) const
    {
        return rig.folder() / data::HistoriaRozmow::fileNameFor("Centrala", base);
    }
    ShellRig rig;
};

TEST_F(MenuTest, ClearingTheHistoryAsksFirst)
{
    addCalls();
    rig.main->menus().MenuClearHistory->trigger();
    std::vector<ui::kit::TFormMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Usuwanie historii połączeń"));
    EXPECT_EQ(boxes[0]->labelText()->text(), QStringLiteral("Czy na pewno usunąć całą historię połączeń?"));
    boxes[0]->button(3)->click();  // "Nie"
    EXPECT_EQ(rig.missed.count() + rig.received.count() + rig.dialled.count(), 3);

    rig.main->menus().MenuClearHistory->trigger();
    openBoxes().at(0)->button(1)->click();  // "Tak"
    EXPECT_EQ(rig.missed.count() + rig.received.count() + rig.dialled.count(), 0);
    for (std::string_view base : {data::HistoriaRozmow::kMissedFile, data::HistoriaRozmow::kReceivedFile,
                                  data::HistoriaRozmow::kDialledFile}) {
        ASSERT_TRUE(std::filesystem::exists(listFile(base))) << base;
        EXPECT_EQ(std::filesystem::file_size(listFile(base)), 0u) << base;
    }
}

TEST_F(MenuTest, UpdatePageCarriesBothVersions)
{
    rig.main->menus().TryPomoc.update->trigger();
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0].path(), QStringLiteral("/update"));
    EXPECT_EQ(rig.opened[0].query(), QStringLiteral("vklsxtel=1.4&vklsxfirm="));
    EXPECT_EQ(ui::TFormMain::updatePageUrl("1.7").query(), QStringLiteral("vklsxtel=1.4&vklsxfirm=1.7"));
}

TEST_F(MenuTest, MissingManualIsSaidNotIgnored)
{
    rig.main->menus().MenuPomoc.manual->trigger();
    EXPECT_TRUE(rig.opened.empty());
    std::vector<ui::kit::TFormMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->labelText()->text().contains(QStringLiteral("rovizov.pdf")));
    boxes[0]->button(2)->click();

    const QString folder = QString::fromStdString(rig.folder().string());
    QFile pdf(folder + QStringLiteral("/rovizov.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    rig.main->menus().TryPomoc.manual->trigger();
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0], QUrl::fromLocalFile(folder + QStringLiteral("/rovizov.pdf")));
}

TEST_F(MenuTest, ItemsWhoseWindowsComeLaterAreDisabled)
{
    ui::Menus& m = rig.main->menus();
    for (QAction* a : {m.MenuKsiazka}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    for (QAction* a : {m.TryPokaz, m.MenuExt, m.MenuClearHistory, m.MenuLogout, m.MenuKoniec,
                       m.MenuNazwaCentrali, m.TryOpcje, m.MenuOpcje, m.MenuHasla, m.NoLoginOpcje,
                       m.MenuKonfigurujPrzycisk}) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
}

TEST_F(MenuTest, ExtendedViewIsRememberedInTheConfiguration)
{
    rig.main->menus().MenuExt->trigger();
    EXPECT_TRUE(rig.config.extendedView());
    data::Konfiguracja reread(rig.folder());
    reread.setPbxName("Centrala");
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(reread.extendedView());
}

TEST(AboutBox, NamesTheExchangeVersionOrItsAbsence)
{
    EXPECT_EQ(ui::aboutText("").section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("Wersja programu: 1.4\nCentrali nie wykryto"));
    EXPECT_EQ(ui::aboutText("1.7").section(QLatin1Char('\n'), 1, 1), QStringLiteral("Wersja centrali: 1.7"));
}

TEST(DebugWindow, FramesAppendAndShowTheWindowAndClearEmpties)
{
    ui::TFormDebug debug;
    debug.clear();  // an empty memo stays empty
    EXPECT_TRUE(debug.Memo->toPlainText().isEmpty());
    debug.append({" D ", "44 ", ""});
    EXPECT_TRUE(debug.isVisible());
    EXPECT_EQ(debug.Memo->toPlainText(), QStringLiteral(" D \n44 \n"));
    debug.clear();
    EXPECT_TRUE(debug.Memo->toPlainText().isEmpty());
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

TEST(BookNotices, WorkerNoticesReachTheGuiThread)
{
    QObject receiver;
    std::vector<std::pair<globalbook::Notice, bool>> notices;  // notice, on the GUI thread
    int changes = 0;
    ui::QueuedBookView view(
        &receiver,
        [&](globalbook::Notice n) { notices.emplace_back(n, QThread::currentThread() == receiver.thread()); },
        [&] { ++changes; });
    std::thread worker([&] {
        view.showNotice(globalbook::Notice::VersionMismatch);
        view.phoneBookChanged();
    });
    worker.join();
    EXPECT_TRUE(notices.empty());  // nothing runs on the worker itself
    for (int i = 0; i < 20 && changes == 0; ++i) {
        QApplication::processEvents();
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, globalbook::Notice::VersionMismatch);
    EXPECT_TRUE(notices[0].second);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace guitest
