// "Wybór obsługiwanej centrali": the name's rules, the grid following the discovery, and the
// choice applied through the main window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "ShellRig.h"
#include "pbx/forms/Unitnazwacentrali.h"
#include "ui/LoginWindow.h"
#include "ui/Menus.h"

namespace guitest {
namespace {

using pbx::forms::TFormNazwaCentrali;

struct NameCase {
    const char* typed;
    const char* after;  // the edit field after OK
    bool accepted;
};

TEST(PbxChoice, OkUpperCasesTheNameAndRefusesForeignCharacters)
{
    platform::FakeClock clock;
    pbx::Lista_urzadzen list(clock);
    TFormNazwaCentrali form(list);
    const NameCase cases[] = {
        {"pbx-1", "PBX-1", true}, {"Centrala7", "CENTRALA7", true}, {"ab c", "AB C", false},
        {"Łódź", "ŁóDź", false},  {"PBX_", "PBX_", false},  // the offending character last
    };
    for (const NameCase& c : cases) {
        form.openFor(QString());
        form.EditNazwaCentrali->setText(QString::fromUtf8(c.typed));
        form.ButtonOk->click();
        EXPECT_EQ(form.EditNazwaCentrali->text(), QString::fromUtf8(c.after)) << c.typed;
        EXPECT_EQ(form.result() == QDialog::Accepted && !form.isVisible(), c.accepted) << c.typed;
        EXPECT_EQ(form.errorBox()->isVisible(), !c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(form.errorBox()->windowTitle(), QStringLiteral("Niedowzolone znaki w nazwie centrali"));
            EXPECT_EQ(form.errorBox()->labelText()->text(),
                      QStringLiteral("Dozwolone znaki to liczby, litery oraz znak -"));
            EXPECT_TRUE(form.isVisible());
            form.errorBox()->button(2)->click();
            form.reject();
        }
    }
    // An empty name does nothing: the window stays open.
    form.openFor(QString());
    form.ButtonOk->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.errorBox()->isVisible());
    form.reject();
}

TEST(PbxChoice, GridFollowsTheDeviceList)
{
    platform::FakeClock clock;
    pbx::Lista_urzadzen list(clock);
    TFormNazwaCentrali form(list);
    QAbstractItemModel* model = form.DrawGrid->model();
    form.openFor(QStringLiteral("BETA"));
    EXPECT_EQ(model->rowCount(), 1);  // the header and one empty row
    EXPECT_FALSE(model->index(0, 1).data().isValid());
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("IP centrali"));

    list.seen("BETA", "127.0.0.3");
    list.seen("ALFA", "127.0.0.2");
    form.refresh();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toInt(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("127.0.0.3"));
    // The entry named as the edit is selected.
    EXPECT_EQ(form.DrawGrid->selectionModel()->selectedRows().value(0).row(), 1);

    // A double click on a row copies its name.
    form.EditNazwaCentrali->clear();
    form.DrawGrid->selectRow(0);
    emit form.DrawGrid->doubleClicked(model->index(0, 1));
    EXPECT_EQ(form.EditNazwaCentrali->text(), QStringLiteral("ALFA"));

    clock.advance(pbx::Lista_urzadzen::kMaxAgeMs + 1);
    ASSERT_TRUE(list.age());
    form.refresh();
    EXPECT_EQ(model->rowCount(), 1);
    form.reject();
}

TEST(PbxChoice, AcceptedNameRestartsTheSearchAndResetsTheCalls)
{
    ShellRig rig;
    TFormNazwaCentrali* form = rig.main->pbxChoice();
    rig.main->login()->ButtonZmienCentrale->click();
    EXPECT_TRUE(form->isVisible());
    form->reject();
    ASSERT_TRUE(rig.logIn());
    rig.main->menus().MenuNazwaCentrali->trigger();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->EditNazwaCentrali->text(), QStringLiteral("Centrala"));
    // The substitute exchange answered discovery, so it is in the grid.
    EXPECT_EQ(form->DrawGrid->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("Centrala"));

    form->EditNazwaCentrali->setText(QStringLiteral("inna"));
    form->ButtonOk->click();
    EXPECT_EQ(rig.config.pbxName(), "INNA            ");
    EXPECT_EQ(rig.brain->searchCount(), 3);
    EXPECT_TRUE(rig.brain->protocol().queue().empty());
    rig.round();
    EXPECT_FALSE(rig.brain->pbxAddress().has_value());

    // Cancel changes nothing.
    rig.main->openPbxChoice();
    form->EditNazwaCentrali->setText(QStringLiteral("TRZECIA"));
    form->ButtonCancel->click();
    EXPECT_EQ(rig.config.pbxName(), "INNA            ");
}

}  // namespace
}  // namespace guitest
