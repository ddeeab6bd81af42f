// The contact window, the picker and its number chooser, the note window and the popup note.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "PhoneBookFixture.h"
#include "data/NotatkaKontaktuDialog.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/KsiazkaModel.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Unitksiazkaszukanie.h"
#include "data/forms/Unitksiazkaszukanienumer.h"
#include "data/forms/Unitnotatka.h"
#include "data/forms/Unitnotatkakontaktu.h"

namespace phonebooktest {
namespace {

TEST(ContactWindow, NumberChecksAndTheFifteenthNumber)
{
    data::forms::TFormDaneKontaktu w;
    w.rules().clear();
    w.openWindow(QStringLiteral("30"));
    EXPECT_EQ(w.CBOpis->currentIndex(), -1);  // no description chosen yet
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    w.CBOpis->setCurrentIndex(1);  // "wewnętrzny"
    w.ButtonDodaj->click();
    EXPECT_EQ(boxText(), "Numer wewnętrzny może być z zakresu 10 do 25");
    closeBoxes();
    w.EditNumer->setText(QStringLiteral("25"));
    w.ButtonDodaj->click();
    EXPECT_EQ(w.DrawGridNumery->rowCount(), 1);
    EXPECT_EQ(w.CBOpis->currentIndex(), -1);  // cleared for the next number

    for (int i = 1; i < 15; ++i) {
        w.EditNumer->setText(QString::number(600 + i));
        w.CBOpis->setCurrentIndex(0);
        w.ButtonDodaj->click();
    }
    EXPECT_EQ(w.DrawGridNumery->rowCount(), 15);
    EXPECT_FALSE(w.ButtonDodaj->isEnabled());

    // Edit the first number: the extension rule still holds for it.
    w.DrawGridNumery->selectRow(0);
    w.ButtonEdytuj->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    EXPECT_EQ(w.EditNumerEdycja->text(), QStringLiteral("25"));
    w.EditNumerEdycja->setText(QStringLiteral("26"));
    w.ButtonZmien->click();
    EXPECT_EQ(boxText(), "Numer wewnętrzny może być z zakresu 10 do 25");
    closeBoxes();
    w.EditNumerEdycja->setText(QStringLiteral("11"));
    w.ButtonZmien->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_EQ(w.DrawGridNumery->item(0, 2)->text(), QStringLiteral("11"));

    w.DrawGridNumery->selectRow(14);
    w.ButtonUsun->click();
    EXPECT_EQ(boxText(), "Czy na pewno usunąć ten numer?");
    ASSERT_TRUE(answer(ui::kit::BoxResult::Yes));
    EXPECT_EQ(w.DrawGridNumery->rowCount(), 14);
    EXPECT_TRUE(w.ButtonDodaj->isEnabled());

    w.ButtonOk->click();
    EXPECT_EQ(boxText(), "Imię lub nazwisko musi być podane");
    closeBoxes();
    w.EditNazwisko->setText(QStringLiteral("Nowak"));
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.rules().read().numbers.size(), 14u);
}

class PickerTest : public PhoneBookFixture {
protected:
    PickerTest()
    {
        book.addLocal(person("Olga", "Trzecia", {{"605", "dom"}, {"606", "praca"}, {"17", "wewnętrzny"}}));
        book.sort();
        book.filter("zię");  // what the face's panel shows
    }
    data::forms::TFormKsiazkaSzukanie picker{book, clock};
};

TEST_F(PickerTest, ExtensionsOnlyAndThePanelKeepsItsView)
{
    QSignalSpy chosen(&picker, &data::forms::TFormKsiazkaSzukanie::numberChosen);
    picker.openFor(data::Ograniczenie::Internal);
    EXPECT_EQ(picker.LabelKsiazka->text(), QStringLiteral("Książka telefoniczna - tylko numery wewnętrzne"));
    QTableView* grid = picker.Search->DrawGridKsiazka;
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"Kowalewska", "Trzecia"}));
    picker.Search->DrawGridKsiazka->selectRowAt(1);
    picker.ButtonOk->click();  // the only extension, in slot 2: no chooser
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toString(), QStringLiteral("17"));
    EXPECT_EQ(picker.chosenNumber(), QStringLiteral("17"));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(picker.numberChooser()->isVisible());

    EXPECT_FALSE(book.isInternalOnly());
    ASSERT_EQ(book.viewCount(), 1);
    EXPECT_EQ(book.viewEntry(0)->lastName, "Zięba");
}

TEST_F(PickerTest, CityNumbersWithTheChooserAndAnEmptySearch)
{
    picker.openFor(data::Ograniczenie::External);
    EXPECT_EQ(picker.LabelKsiazka->text(), QStringLiteral("Książka telefoniczna - tylko numery miejskie"));
    QTest::keyClicks(picker.Search->EditWyszukiwanie, QStringLiteral("xyz"));
    QTest::keyClick(picker.Search->EditWyszukiwanie, Qt::Key_Return);
    EXPECT_FALSE(picker.ButtonOk->isEnabled());  // nobody to choose
    picker.Search->EditWyszukiwanie->clear();
    QTest::keyClick(picker.Search->EditWyszukiwanie, Qt::Key_Return);
    EXPECT_TRUE(picker.ButtonOk->isEnabled());
    EXPECT_EQ(picker.Search->model()->rowCount(), 5);

    QSignalSpy chosen(&picker, &data::forms::TFormKsiazkaSzukanie::numberChosen);
    const std::vector<std::string> names = column(picker.Search->DrawGridKsiazka, 1);
    const int trzecia = static_cast<int>(std::find(names.begin(), names.end(), "Trzecia") - names.begin());
    emit picker.Search->DrawGridKsiazka->chosen(trzecia);
    data::forms::TFormKsiazkaSzukanieNumer* chooser = picker.numberChooser();
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->DrawGrid->rowCount(), 2);  // 605 and 606; 17 is an extension
    EXPECT_EQ(chooser->DrawGrid->item(1, 2)->text(), QStringLiteral("606"));
    chooser->ButtonAnuluj->click();
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(picker.isVisible());
    emit picker.Search->DrawGridKsiazka->chosen(trzecia);
    chooser->DrawGrid->selectRow(1);
    emit chooser->DrawGrid->cellDoubleClicked(1, 2);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toString(), QStringLiteral("606"));
}

TEST(NoteWindow, MemosStopAtTheirLimits)
{
    data::Notatki notes;
    data::Kontakt g = person("", "Zdalny", {{"601", "dom"}});
    g.globalId = 4;
    notes.set(0, 4, true, "z serwera");
    data::forms::TFormNotatkaKontaktu w;
    w.rules().open(g, notes);
    w.openWindow();
    EXPECT_TRUE(w.MemoNotatkaGlobalna->isEnabled());
    EXPECT_EQ(w.MemoNotatkaGlobalna->toPlainText(), QStringLiteral("z serwera"));
    w.MemoNotatkaLokalna->setPlainText(QString(800, u'a'));  // pasted
    EXPECT_EQ(w.MemoNotatkaLokalna->toPlainText().size(), 700);
    w.MemoNotatkaGlobalna->setPlainText(QString(698, u'b') + QStringLiteral("\nc"));
    EXPECT_EQ(w.MemoNotatkaGlobalna->toPlainText(), QString(698, u'b'));  // a line break counts two
    w.ButtonOk->click();
    EXPECT_TRUE(w.rules().localChanged());
    EXPECT_TRUE(w.rules().globalChanged());
    EXPECT_EQ(w.rules().globalNote(), "z serwera");
}

TEST(NotePopup, ShownBesideThePhoneWithoutTheFocusAndKeptOnTheScreen)
{
    data::forms::TFormNotatka popup(QStringLiteral(ROVIZOV_IMAGES));
    QWidget phone;
    phone.setGeometry(700, 300, 400, 300);
    phone.show();
    phone.activateWindow();
    QApplication::processEvents();
    popup.showNote({"Jan Kowalski, Alfa", "", "tylko globalna"}, phone.frameGeometry());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup.geometry().right() + 1, phone.frameGeometry().x() + 80);
    EXPECT_EQ(popup.y(), phone.frameGeometry().y());

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    popup.showNote({"T", std::string(400, 'x'), ""}, QRect(screen.x(), screen.bottom() - 50, 400, 300));
    EXPECT_TRUE(screen.contains(popup.geometry())) << popup.geometry().x() << "," << popup.geometry().y();
    EXPECT_LE(popup.width(), 450 + 30 + 8);

    // A click on the close mark hides it; anywhere else it is dragged.
    const QPoint inside(10, popup.height() - 10);
    const QPoint before = popup.pos();
    QTest::mousePress(&popup, Qt::LeftButton, {}, inside);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(-20, -30)),
                     QPointF(popup.mapToGlobal(inside) + QPoint(-20, -30)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&popup, &move);
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, inside + QPoint(-20, -30));
    EXPECT_EQ(popup.pos(), before + QPoint(-20, -30));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(popup.width() - 12, 8));
    EXPECT_FALSE(popup.isVisible());
}

}  // namespace
}  // namespace phonebooktest
