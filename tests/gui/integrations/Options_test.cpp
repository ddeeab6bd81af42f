// The options window's "Integracje" group: stored on OK in its own file with the rest, handed
// to the telephone at once, read back at the next opening; a screen pop that cannot run keeps
// the window open; and the exchange's configuration file stays exactly what it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ShellRig.h"
#include "app/IntegrationSettings.h"
#include "common/FileIo.h"
#include "data/Konfiguracja.h"
#include "ui/integrations/IntegrationsGroup.h"
#include "ui/options/Unitoptions.h"

namespace {

using guitest::openBoxes;

// Fixture for the options window: the configuration, the exchange's file and the integrations file
// all live in one temporary folder, and the hooks record what the window hands over and what it
// reports.
class IntegrationOptions : public ::testing::Test {
protected:
    IntegrationOptions()
    {
        config.setPbxName("Centrala");
        // Each accepted OK is expected to add one entry here, so a test can count hand-overs and
        // compare them with what the group showed.
        hooks.integrationsStored = [this](const app::IntegrationSettings& s) { stored.push_back(s); };
        // Only the texts are kept; the first test expects none after a valid OK.
        hooks.report = [this](const QString&, const QString& text) { reports << text; };
    }
    ~IntegrationOptions() override
    {
        // Closes any message boxes still open, such as one left when an assertion ends a test
        // early.
        for (ui::kit::TFormMessageBox* b : openBoxes()) {
            b->close();
        }
    }
    std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()); }
    std::unique_ptr<ui::TFormOptions> window()
    {
        // Each call builds a new window over the same configuration and hooks, so a second window
        // shows what the first one stored.
        return std::make_unique<ui::TFormOptions>(
            config, ui::AutostartPlace{folder() / "config", "/opt/rovizov"}, hooks);
    }
    // The exchange's configuration file under the folder, named after the exchange name "Centrala"
    // set in the constructor.
    common::ReadResult exchangeFile() const { return common::readFile(folder() / "Centrala_rovizov.cfg"); }

    // Declared before `config` so the folder exists when `config{folder()}` is built; the members
    // are constructed in declaration order.
    QTemporaryDir dir;
    data::Konfiguracja config{folder()};
    ui::OptionsHooks hooks;
    std::vector<app::IntegrationSettings> stored;
    QStringList reports;
};

TEST_F(IntegrationOptions, TheSwitchesAndTheTemplateAreStoredApartFromTheExchangesFile)
{
    // Saving first gives the exchange's file a known content to compare with after OK.
    ASSERT_TRUE(config.save());
    const common::ReadResult before = exchangeFile();
    ASSERT_TRUE(before.ok());
    // The exact size pins the starting content, so the later byte comparison starts from a full
    // file.
    ASSERT_EQ(before.data.size(), 14207u);

    auto w = window();
    w->openOptions();
    ui::IntegrationsGroup& g = *w->GroupIntegracje;
    EXPECT_EQ(g.title(), QStringLiteral("Integracje"));
    EXPECT_EQ(g.values(), app::IntegrationSettings{}) << "everything starts switched off";
    EXPECT_FALSE(g.EditScreenPop->isEnabled());
    g.CBNieodebrane->setChecked(true);
    g.CBScreenPop->setChecked(true);
    EXPECT_TRUE(g.EditScreenPop->isEnabled());
    g.EditScreenPop->setText(QStringLiteral("crm --tel %n \"%c\""));
    g.CBDialSelection->setChecked(true);
    // A copy of what the group shows just before OK, compared with the hand-over, the stored file
    // and the reopened window.
    const app::IntegrationSettings shown = g.values();
    w->ButtonOk->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QStringLiteral("\n")).toStdString();

    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], shown);
    EXPECT_TRUE(stored[0].missedCallNotices && stored[0].screenPop && stored[0].dialSelection);
    // Reads the integrations file straight from the folder rather than relying on the hook.
    EXPECT_EQ(app::loadIntegrationSettings(folder()), shown);
    const common::ReadResult after = exchangeFile();
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(after.data, before.data) << "the exchange's file changed";

    // A fresh window must read the stored switches and template back at `openOptions`.
    auto again = window();
    again->openOptions();
    EXPECT_EQ(again->GroupIntegracje->values(), shown);
    again->close();
}

TEST_F(IntegrationOptions, AScreenPopThatCannotRunKeepsTheWindowOpen)
{
    auto w = window();
    w->openOptions();
    ui::IntegrationsGroup& g = *w->GroupIntegracje;
    g.CBScreenPop->setChecked(true);
    // An empty template, an unclosed quote and a template that starts with a placeholder. Each
    // must keep the window open with exactly one message box.
    for (const char* text : {"", "crm \"%n", "%n --tel"}) {
        g.EditScreenPop->setText(QString::fromUtf8(text));
        w->ButtonOk->click();
        EXPECT_TRUE(w->isVisible()) << text;
        ASSERT_EQ(openBoxes().size(), 1u) << text;
        // Closing the box each round keeps the count at one for the next text.
        openBoxes()[0]->close();
    }
    EXPECT_TRUE(stored.empty());
    EXPECT_FALSE(std::filesystem::exists(app::integrationsFilePath(folder())));

    // Switched off, the template is kept as typed and nothing is checked.
    g.CBScreenPop->setChecked(false);
    // With the screen pop off, OK succeeds even though the last template would not run.
    w->ButtonOk->click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].screenPopTemplate, "%n --tel");
}

}  // namespace
