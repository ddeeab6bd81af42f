// The face's input through the main window on the offscreen platform, with a real brain
// logged in to the substitute exchange: the pointer on the keys (by their pictures' alpha),
// the looks, double clicks on the display's rows, moving the window by its body, the
// keyboard and the clipboard, the right-click menus and what a screen reader sees.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "ShellRig.h"
#include "app/FaceLayout.h"
#include "ui/Menus.h"
#include "ui/face/FaceWindow.h"
#include "ui/face/Unithint.h"

namespace guitest {
namespace {

namespace el = app::element;
using namespace app::mode;

class FaceInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.main->loadFace(nullptr));
        ASSERT_TRUE(rig.logIn());
        ASSERT_TRUE(face().isVisible());
        settle();
    }

    ui::FaceWindow& face() { return *rig.main->face(); }
    QWindow* window() { return face().windowHandle(); }
    app::Brain& brain() { return *rig.brain; }
    int mode() { return brain().modes().displayMode(); }
    // A few rounds: the exchange answers, the brain's pass redraws the face.
    void settle(int rounds = 30)
    {
        for (int i = 0; i < rounds; ++i) {
            rig.round();
        }
    }
    QPoint centre(int element) { return face().elementRect(element).center(); }
    void click(int element)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre(element));
        settle();
    }
    int picture(int element) { return face().lastFrame().elements[static_cast<std::size_t>(element)].picture; }
    // A point of the face's body: drawn, but no element and no display row there.
    QPoint bodyPoint()
    {
        const QImage& image = face().frame();
        for (int y = 380; y > 0; y -= 7) {
            for (int x = 40; x < image.width(); x += 7) {
                if (qAlpha(image.pixel(x, y)) >= 128 && face().elementAt({x, y}) == -1 &&
                    face().displayRowAt({x, y}) == -1) {
                    return {x, y};
                }
            }
        }
        ADD_FAILURE() << "no body point";
        return {};
    }
    std::vector<std::string> commandsFrom(std::size_t first)
    {
        std::vector<std::string> out;
        for (std::size_t i = first; i < rig.pbx.commandLog().size(); ++i) {
            out.push_back(rig.pbx.commandLog()[i].text);
        }
        return out;
    }

    ShellRig rig{QStringLiteral(ROVIZOV_DATA_DIR)};
};

TEST_F(FaceInputTest, AKeyIsClickedWhereItsPictureIsDrawnAndNotInItsTransparentCorner)
{
    const QRect green = face().elementRect(el::GreenKey);
    ASSERT_FALSE(green.isEmpty());
    // The key's rounded corner: inside its rectangle, but the picture is see-through there.
    ASSERT_NE(face().elementAt(green.topLeft()), el::GreenKey);
    QTest::mouseClick(window(), Qt::LeftButton, {}, green.topLeft());
    settle();
    EXPECT_EQ(mode(), Idle);

    click(el::GreenKey);
    EXPECT_EQ(mode(), DialledList);
}

TEST_F(FaceInputTest, HoverAndPressLooksFollowThePointer)
{
    const int five = el::FirstKey + 5;
    QTest::mouseMove(window(), centre(five));
    EXPECT_EQ(picture(five), app::lookSlot(five, app::Look::Hover));
    QTest::mousePress(window(), Qt::LeftButton, {}, centre(five));
    EXPECT_EQ(picture(five), app::lookSlot(five, app::Look::Pressed));
    // Off the key with the button held: the key looks normal again, and letting go on the
    // next key clicks nothing.
    QTest::mouseMove(window(), centre(five + 1));
    EXPECT_EQ(picture(five), app::lookSlot(five, app::Look::Normal));
    EXPECT_EQ(picture(five + 1), app::lookSlot(five + 1, app::Look::Hover));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre(five + 1));
    settle();
    EXPECT_EQ(brain().modes().typedNumber, "");

    // The rocker's lower half is pressed on its own picture.
    const QRect rocker = face().elementRect(el::Rocker);
    const QPoint lower(rocker.center().x(), rocker.top() + app::kRockerUpperHeight + 8);
    ASSERT_EQ(face().elementAt(lower), el::Rocker);
    QTest::mousePress(window(), Qt::LeftButton, {}, lower);
    EXPECT_EQ(picture(el::Rocker), app::slot::RockerLowerPressed);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, lower);
    settle();
    EXPECT_EQ(mode(), ContactSearch);  // the lower half opens the phone book
    EXPECT_EQ(picture(el::Rocker), app::lookSlot(el::Rocker, app::Look::Normal));
}

TEST_F(FaceInputTest, ADoubleClickOnADialledCallsRowDialsIt)
{
    rig.dialled.add("15", "", "", "");
    rig.dialled.add("16", "", "", "");
    rig.pbx.liftHandset(12);
    settle();
    click(el::GreenKey);
    ASSERT_EQ(mode(), DialledList);
    const app::DisplayFrame& display = face().lastFrame().display;
    ASSERT_GE(display.rows.size(), 2u);
    const app::Rect& older = display.rows[1];
    const QPoint row((older.left + older.right) / 2, (older.top + older.bottom) / 2);
    const std::size_t before = rig.pbx.commandLog().size();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, row);
    settle();
    const std::vector<std::string> sent = commandsFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "15");
    EXPECT_EQ(sent[0][4], '6');  // Dial
    EXPECT_TRUE(rig.pbx.phone(15).ringing);
}

TEST_F(FaceInputTest, DraggingTheBodyMovesTheWindow)
{
    const QPoint body = bodyPoint();
    const QPoint before = face().pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, body);
    QTest::mouseMove(window(), body + QPoint(30, 20));
    EXPECT_EQ(face().pos(), before + QPoint(30, 20));
    // The window went with the pointer, which is over the same point of the body again.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, body);
    EXPECT_EQ(face().pos(), before + QPoint(30, 20));
    EXPECT_EQ(mode(), Idle);
}

TEST_F(FaceInputTest, TheKeyboardAndTheClipboard)
{
    QTest::keyClicks(&face(), QStringLiteral("12"));
    QTest::keyClick(&face(), Qt::Key_Backspace);
    EXPECT_EQ(brain().modes().typedNumber, "1");
    QTest::keyClick(&face(), Qt::Key_Escape);  // the red key
    EXPECT_EQ(mode(), Idle);

    QGuiApplication::clipboard()->setText(QStringLiteral("+48 601 222 333"));
    QTest::keyClick(&face(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(brain().modes().typedNumber, "601222333");
    QTest::keyClick(&face(), Qt::Key_Delete);
    EXPECT_EQ(brain().modes().typedNumber, "60122233");
}

TEST_F(FaceInputTest, RightClicksOpenTheButtonsMenuOrThePhonesMenu)
{
    ui::Menus& menus = rig.main->menus();
    QTest::mouseMove(window(), centre(el::FirstMemo + 2));
    QTest::mouseClick(window(), Qt::RightButton, {}, centre(el::FirstMemo + 2));
    EXPECT_TRUE(menus.PopupMenuMemo->isVisible());
    EXPECT_EQ(menus.memoTag, 2);
    menus.PopupMenuMemo->close();

    QGuiApplication::clipboard()->clear();
    const QPoint body = bodyPoint();
    QTest::mouseMove(window(), body);
    QTest::mouseClick(window(), Qt::RightButton, {}, body);
    EXPECT_TRUE(menus.PopupMenuRovizov->isVisible());
    EXPECT_FALSE(menus.MenuPaste->isEnabled());  // nothing to paste
    menus.PopupMenuRovizov->close();

    QGuiApplication::clipboard()->setText(QStringLiteral("601"));
    QTest::mouseClick(window(), Qt::RightButton, {}, body);
    EXPECT_TRUE(menus.MenuPaste->isEnabled());
    menus.MenuPaste->trigger();
    menus.PopupMenuRovizov->close();
    EXPECT_EQ(brain().modes().typedNumber, "601");
}

TEST_F(FaceInputTest, HintsComeForTheKeyUnderThePointer)
{
    rig.config.setShowHints(true);
    QTest::mouseMove(window(), centre(el::RedialKey));
    EXPECT_TRUE(rig.main->hint()->appearTimer().isActive());
    EXPECT_EQ(rig.main->hint()->id(), el::RedialKey);
    rig.main->hint()->appear();
    EXPECT_TRUE(rig.main->hint()->isShownFor(el::RedialKey));
    QTest::mouseMove(window(), bodyPoint());
    EXPECT_FALSE(rig.main->hint()->shown());
}

TEST_F(FaceInputTest, AScreenReaderFindsEveryKeyByNameAndCanPressIt)
{
    QAccessibleInterface* phone = QAccessible::queryAccessibleInterface(&face());
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->text(QAccessible::Description), QStringLiteral("Gotowy"));
    QStringList names;
    QAccessibleInterface* five = nullptr;
    for (int i = 0; i < phone->childCount(); ++i) {
        QAccessibleInterface* part = phone->child(i);
        ASSERT_NE(part, nullptr);
        names << part->text(QAccessible::Name);
        if (part->text(QAccessible::Name) == QStringLiteral("5")) {
            five = part;
        }
    }
    for (const char* key : {"0", "9", "Gwiazdka", "Krzyżyk", "Połącz", "Rozłącz / wymaż", "Góra / dół",
                            "Lewy klawisz wyświetlacza", "Książka telefoniczna", "Przycisk 1", "Przycisk 12"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(key))) << key;
    }
    EXPECT_FALSE(names.contains(QStringLiteral("Przycisk 13")));  // not on the normal face
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->role(), QAccessible::Button);
    EXPECT_EQ(five->rect().center(), face().mapToGlobal(centre(el::FirstKey + 5)));
    five->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(brain().modes().typedNumber, "5");
}

}  // namespace
}  // namespace guitest
