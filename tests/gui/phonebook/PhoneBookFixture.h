#pragma once
// The phone book's windows over a real book and note store in a temporary folder, with a
// global book that records what the windows send.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "ShellRig.h"
#include "common/TestFolder.h"
#include "data/GlobalBookLink.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "platform/Clock.h"
#include "ui/kit/Messageboxunit.h"

namespace phonebooktest {

class RecordingLink final : public data::GlobalBookLink {
public:
    bool up = false;
    std::vector<std::string> sent;

    bool usable() const override { return up; }
    void sendAddContact(const data::Kontakt& c) override { sent.push_back("add " + c.lastName); }
    void sendEditContact(std::int32_t id, const data::Kontakt& c) override
    {
        sent.push_back("edit " + std::to_string(id) + " " + c.lastName);
    }
    void sendDeleteContact(std::int32_t id) override { sent.push_back("delete " + std::to_string(id)); }
    void sendSetNote(std::int32_t id, std::string_view text) override
    {
        sent.push_back("note " + std::to_string(id) + " " + std::string(text));
    }
    void requestList() override { sent.push_back("list"); }
};

inline data::Kontakt person(std::string first, std::string last, std::vector<data::Numer> numbers,
                            std::string company = {}, std::string email = {})
{
    data::Kontakt c;
    c.firstName = std::move(first);
    c.lastName = std::move(last);
    c.company = std::move(company);
    c.email = std::move(email);
    c.numbers = std::move(numbers);
    return c;
}

// Runs the events waiting; true once `done` holds (at most `rounds` times).
inline bool pumpUntil(const std::function<bool()>& done, int rounds = 200)
{
    for (int i = 0; i < rounds && !done(); ++i) {
        QApplication::processEvents();
    }
    return done();
}

// The one message box open now, answered with the button that gives `result`.
inline bool answer(ui::kit::BoxResult result)
{
    const std::vector<ui::kit::TFormMessageBox*> boxes = guitest::openBoxes();
    if (boxes.size() != 1) {
        return false;
    }
    ui::kit::TFormMessageBox* box = boxes.front();
    const std::pair<ui::kit::BoxResult, int> buttons[] = {
        {ui::kit::BoxResult::Yes, 1}, {ui::kit::BoxResult::No, 3}, {ui::kit::BoxResult::Ok, 2}};
    for (const auto& [r, i] : buttons) {
        if (r == result && box->button(i)->isVisible()) {
            box->button(i)->click();
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The text of the one message box open now ("" when there is none or more).
inline std::string boxText()
{
    const std::vector<ui::kit::TFormMessageBox*> boxes = guitest::openBoxes();
    return boxes.size() == 1 ? boxes.front()->labelText()->text().toStdString() : std::string();
}

inline void closeBoxes()
{
    for (ui::kit::TFormMessageBox* box : guitest::openBoxes()) {
        box->reject();
    }
    QApplication::processEvents();
}

// The grid's column for every row.
inline std::vector<std::string> column(const QTableView* grid, int col)
{
    std::vector<std::string> out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        out.push_back(grid->model()->index(r, col).data().toString().toStdString());
    }
    return out;
}

class PhoneBookFixture : public ::testing::Test {
protected:
    PhoneBookFixture()
    {
        book.addLocal(person("Jan", "Kowalski", {{"601 234 567", "komórkowy"}}, "Alfa", "jan@alfa.pl"));
        book.addLocal(person("Anna", "Kowalewska", {{"602", "dom"}, {"14", "wewnętrzny"}}));
        book.addLocal(person("Piotr", "Nowakowski", {{"603", "praca"}}, "Beta"));
        book.addLocal(person("Ewa", "Zięba", {{"22 111 22 33", "praca"}, {"604", "komórkowy"}}));
        book.sort();
        book.setVisibleRows(4);
        EXPECT_TRUE(book.save(bookFile()));
    }
    ~PhoneBookFixture() override { closeBoxes(); }

    std::filesystem::path bookFile() const { return folder / "ks_tel.kt"; }
    std::filesystem::path notesFile() const { return folder / "notatki.not"; }

    testing_support::TestFolder folder;
    data::KsiazkaTel book;
    data::Notatki notes;
    RecordingLink link;
    platform::FakeClock clock;
};

}  // namespace phonebooktest
