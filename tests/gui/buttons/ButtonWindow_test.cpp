// The button configuration window as the user meets it: opened from the button's menu, its
// refusals, OK writing the exchange's file and the face showing the new label at once.
#include <QStackedWidget>

#include "ButtonWindowRig.h"
#include "telephony/forms/MemberGrid.h"

namespace guitest {
namespace {

// Every button stores this many number slots, whether or not they are used.
constexpr std::size_t slotsPerButton = data::Konfiguracja::kNumbersPerButton;

// Fills a short list up to the slot count with empty strings. Example: {"15", "14"} becomes those
// two numbers followed by empty slots.
std::vector<std::string> padded(std::vector<std::string> numbers)
{
    numbers.resize(slotsPerButton);
    return numbers;
}

// Buttons are numbered from 1, the stored blocks from 0: button 4 reads memoBlock()[3]. The slots
// are copied into a vector so they compare with padded().
std::vector<std::string> slotsOf(const data::Konfiguracja& config, int button)
{
    const auto& stored = config.memoBlock()[static_cast<std::size_t>(button - 1)];
    return {stored.begin(), stored.end()};
}

QString cell(telephony::forms::MemberGrid* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

TEST_F(ButtonWindowTest, TheMenuOpensTheWindowForItsButton)
{
    // setKey* takes a 0-based index: 6 is the seventh button, the one opened below, as tag() == 7
    // confirms.
    rig.config.setKeyKind(6, app::MemoButton::SpeedDial);
    rig.config.setKeyLabel(6, "Szef");
    rig.config.setKeyNumber(6, 0, "601222333");
    rig.config.setAlwaysOnTop(true);
    openFromMenu(7);

    ui::TFormMemoKonfiguracja& w = window();
    EXPECT_EQ(w.tag(), 7);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Konfiguracja przycisku funkcyjnego"));
    EXPECT_EQ(w.LebelMemo->text(), QStringLiteral("Konfiguracja przycisku funkcyjnego numer 7"));
    EXPECT_EQ(w.ComboBoxMemo->currentText(), QStringLiteral("Pamięć numeru"));
    EXPECT_EQ(w.EditOpis->text(), QStringLiteral("Szef"));
    EXPECT_EQ(w.EditNumer->text(), QStringLiteral("601222333"));
    EXPECT_TRUE(w.Notebook->isVisible());
    // 346x150 is the layout with a number field; the screenshots test checks the same size.
    EXPECT_EQ(w.size(), QSize(346, 150));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "\"Zawsze na wierzchu\" is followed";

    // "Anuluj" stores nothing, whatever was changed.
    const std::string before = rig.config.toBytes();
    w.EditOpis->setText(QStringLiteral("Ktoś inny"));
    w.ButtonCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rig.config.toBytes(), before);

    // The window belongs to the logged-in face: logging out closes it.
    openFromMenu(7);
    // The logout goes through the brain, and settle() lets its effects reach the window.
    brain().MenuLogout();
    settle();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ButtonWindowTest, RefusedInputKeepsTheWindowOpenAndStoresNothing)
{
    openFromMenu(4);
    ui::TFormMemoKonfiguracja& w = window();
    const std::string before = rig.config.toBytes();
    using telephony::Refusal;

    // Choosing a conference fills the description with the kind's name and grows the window to
    // 538x333. Clearing the description makes OK refuse first with the description message.
    chooseKind(app::MemoButton::DefinedConference);
    EXPECT_EQ(w.EditOpis->text(), QStringLiteral("Konferencja zdefiniowana"));
    EXPECT_EQ(w.size(), QSize(538, 333));
    w.EditOpis->clear();
    w.ButtonOk->click();
    EXPECT_EQ(refusal(w), (Refusal{"Konfiguracja przycisku funkcyjnego", "Należy podać opis przycisku."}));

    w.EditOpis->setText(QStringLiteral("Narada"));
    // A single member is refused at OK, since a conference needs at least two numbers.
    addInternal(List::Conference, QStringLiteral("14"));
    w.ButtonOk->click();
    EXPECT_EQ(refusal(w),
              (Refusal{"Konferencja zdefiniowana",
                       "Nalezy skonfigurować konferencję zdefiniowaną. Dodaj conajmniej dwa numery."}));

    addExternal(QStringLiteral("601222333"));
    // A second external number is refused before its window opens: the refusal appears and the
    // external window stays hidden.
    w.ButtonKonfDodaj->click();
    EXPECT_EQ(refusal(w), error("Wybrano już numer linii miejskiej dla tej konferencji."));
    EXPECT_FALSE(w.externalWindow()->isVisible());
    addInternal(List::Conference, QStringLiteral("14"));
    EXPECT_EQ(refusal(w), error("Wybrany abonent jest już dodany do tej konferencji."));
    // The rig is logged in as extension 12, so adding 12 is refused as adding oneself.
    addInternal(List::Conference, QStringLiteral("12"));
    EXPECT_EQ(refusal(w), error("Nie możesz dodać samego siebie do konferencji."));
    // The three refusals added nothing: the rows are only 14 and 601222333.
    EXPECT_EQ(w.DrawGridAbonenci->model()->rowCount(), 2);

    chooseKind(app::MemoButton::GroupCall);
    EXPECT_FALSE(w.ButtonGrupaDodajWew->text().contains(QStringLiteral("zewn")));
    addInternal(List::Group, QStringLiteral("12"));
    EXPECT_EQ(refusal(w), error("Nie możesz dodać samego siebie wywołania grupowego."));
    // With one group member, 14, OK is refused as it was for the conference.
    addInternal(List::Group, QStringLiteral("14"));
    w.ButtonOk->click();
    EXPECT_EQ(refusal(w), (Refusal{"Połączenie grupowe",
                                   "Nalezy skonfigurować połaczenie grupowe. Dodaj conajmniej dwa numery."}));

    EXPECT_TRUE(w.isVisible());
    // After every refusal the window stays open and the configuration is unchanged, byte for byte.
    EXPECT_EQ(rig.config.toBytes(), before);
}

TEST_F(ButtonWindowTest, AGroupIsSavedToTheFileAndComesBack)
{
    openFromMenu(4);
    ui::TFormMemoKonfiguracja& w = window();
    chooseKind(app::MemoButton::GroupCall);
    w.EditOpis->setText(QStringLiteral("Dział handlowy"));
    // Members are stored in the order added, 15 before 14, as padded({"15", "14"}) checks below.
    addInternal(List::Group, QStringLiteral("15"));
    addInternal(List::Group, QStringLiteral("14"));
    ASSERT_EQ(w.DrawGridGrupowiAbonenci->model()->rowCount(), 2);
    EXPECT_EQ(cell(w.DrawGridGrupowiAbonenci, 0, 1), QStringLiteral("Wiśniewska")) << "named from the book";
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());

    {
        const std::unique_ptr<data::Konfiguracja> saved = savedConfig();
        // Index 3 of each block is button 4.
        EXPECT_EQ(saved->keyBlock()[3], app::MemoButton::GroupCall);
        EXPECT_EQ(saved->labelBlock()[3], "Dział handlowy");
        EXPECT_EQ(slotsOf(*saved, 4), padded({"15", "14"}));
    }

    openFromMenu(4);
    // Reopening rebuilds the window from the stored configuration. The conference grid stays empty
    // because the button is a group.
    EXPECT_EQ(w.ComboBoxMemo->currentIndex(), static_cast<int>(app::MemoButton::GroupCall));
    EXPECT_EQ(w.EditOpis->text(), QStringLiteral("Dział handlowy"));
    ASSERT_EQ(w.DrawGridGrupowiAbonenci->model()->rowCount(), 2);
    EXPECT_EQ(cell(w.DrawGridGrupowiAbonenci, 1, 4), QStringLiteral("14"));
    EXPECT_EQ(w.DrawGridAbonenci->model()->rowCount(), 0);

    // "Usuń" takes the selected member; the list is stored only by OK.
    w.DrawGridGrupowiAbonenci->selectRow(0);
    w.ButtonGrupaUsun->click();
    EXPECT_EQ(w.DrawGridGrupowiAbonenci->model()->rowCount(), 1);
    w.ButtonGrupaWyczysc->click();
    EXPECT_EQ(w.DrawGridGrupowiAbonenci->model()->rowCount(), 0);
    // Cancel drops the removals, so the stored slots still hold both members.
    w.ButtonCancel->click();
    EXPECT_EQ(slotsOf(rig.config, 4), padded({"15", "14"}));
}

// Records the Numbers of every request. It calls back only when answer is set, so an empty answer
// behaves as a cancelled pick.
class FakePicker final : public telephony::forms::BookPicker {
public:
    std::vector<Numbers> asked;
    std::string answer;  // empty: the user cancels

    void pick(QWidget*, Numbers numbers, std::function<void(const std::string&)> chosen) override
    {
        asked.push_back(numbers);
        if (!answer.empty()) {
            chosen(answer);
        }
    }
};

TEST_F(ButtonWindowTest, TheBookFillsTheNumber)
{
    FakePicker picker;
    // The window is built here with the fake picker instead of being opened from the face's menu.
    ui::TFormMemoKonfiguracja w(rig.config, picker, main().face());
    w.openFor(app::MemoKonfiguracjaDialog(6, rig.config, brain().directory(), kOwn));
    w.ComboBoxMemo->setCurrentIndex(static_cast<int>(app::MemoButton::SpeedDial));
    ASSERT_TRUE(w.EditNumer->isVisible());
    // Only the digits of "12a-3" are kept, giving "123".
    typeText(w.EditNumer, QStringLiteral("12a-3"));
    EXPECT_EQ(w.EditNumer->text(), QStringLiteral("123")) << "digits only";

    w.ButtonKsiazka->click();  // cancelled
    EXPECT_EQ(w.EditNumer->text(), QStringLiteral("123"));
    picker.answer = "601222333";
    w.ButtonKsiazka->click();
    EXPECT_EQ(w.EditNumer->text(), QStringLiteral("601222333"));
    // Both clicks, the cancelled one included, asked the picker for All numbers.
    EXPECT_EQ(picker.asked, (std::vector<FakePicker::Numbers>(2, FakePicker::Numbers::All)));

    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rig.config.keyBlock()[5], app::MemoButton::SpeedDial);
    // The description was left as the kind's name, and that name is what OK stores as the label.
    EXPECT_EQ(rig.config.labelBlock()[5], "Pamięć numeru");
    EXPECT_EQ(slotsOf(rig.config, 6), padded({"601222333"}));
}

TEST_F(ButtonWindowTest, OkChangesTheFaceAtOnceAndNoFunctionBlanksTheLabel)
{
    // Key index 4 is button 5, the one opened below.
    rig.config.setKeyKind(4, app::MemoButton::SpeedDial);
    rig.config.setKeyLabel(4, "Stary");
    rig.config.setKeyNumber(4, 0, "601222333");
    // The face is redrawn so its last frame shows the label set directly in the configuration.
    main().redrawFace();
    ASSERT_EQ(faceLabel(5), "Stary");

    openFromMenu(5);
    window().EditOpis->setText(QStringLiteral("Szef"));
    window().ButtonOk->click();
    EXPECT_EQ(faceLabel(5), "Szef");

    openFromMenu(5);
    // With no function, the description is emptied and disabled, the member pages are hidden and
    // the window shrinks to 346x118.
    chooseKind(app::MemoButton::None);
    EXPECT_FALSE(window().EditOpis->isEnabled());
    EXPECT_EQ(window().EditOpis->text(), QString());
    EXPECT_FALSE(window().Notebook->isVisible());
    EXPECT_EQ(window().size(), QSize(346, 118));
    window().ButtonOk->click();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(faceLabel(5), "");

    const std::unique_ptr<data::Konfiguracja> saved = savedConfig();
    // Only the kind and label are cleared; the number slot is kept.
    EXPECT_EQ(saved->keyBlock()[4], app::MemoButton::None);
    EXPECT_EQ(saved->labelBlock()[4], "");
    EXPECT_EQ(slotsOf(*saved, 5), padded({"601222333"})) << "the number stays for a later speed dial";
}

}  // namespace
}  // namespace guitest
