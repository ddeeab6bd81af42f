// What "--dial-selection" sends over the hand-over and how the running copy reads it.
#include <gtest/gtest.h>

#include "ui/HandOver.h"
#include "ui/integrations/DialSelection.h"

namespace {

TEST(DialSelection, TheSelectionGoesAsOneLineAndComesBackAsTheTextToPaste)
{
    struct Case {
        QString selected;
        QString line;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("601 222 333"), QStringLiteral("601 222 333")},
        {QStringLiteral("Tel.:\t+48 601\r\n222\u2028333\n"), QStringLiteral("Tel.: +48 601 222 333")},
        {QStringLiteral(" \n\t "), QString()},
    };
    for (const Case& c : cases) {
        const QString line = ui::selectionLine(c.selected);
        EXPECT_EQ(line, c.line) << c.selected.toStdString();
        const ui::ArgumentCheck check = ui::checkArgument("--dial-selection " + line.toStdString());
        EXPECT_EQ(check.kind, ui::ArgumentKind::Selection);
        EXPECT_EQ(check.text, c.line.toStdString());
    }
}

TEST(DialSelection, OnlyTheOptionItselfIsASelection)
{
    for (const char* argument : {"--dial-selection", "--dial-selection 601", "  --dial-selection  x  "}) {
        EXPECT_EQ(ui::checkArgument(argument).kind, ui::ArgumentKind::Selection) << argument;
    }
    EXPECT_TRUE(ui::isDialSelection("--dial-selection"));
    EXPECT_FALSE(ui::isDialSelection("--dial-selections"));
    EXPECT_EQ(ui::checkArgument("--dial-selectionx").kind, ui::ArgumentKind::Invalid);
    EXPECT_EQ(ui::checkArgument("tel:601").kind, ui::ArgumentKind::Number);
}

}  // namespace
