#pragma once
// The search half of the phone book window and the contact picker: the search box (the view
// follows it 100 ms after the last change, or at once on Enter), the contact grid over the
// window's view with the sort mark in its header, a click on a header sorting by that column,
// and type-ahead in the grid. What each of these does is the window's rules'.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "data/Kontakt.h"
#include "data/Ksiazka_tel.h"

class QLineEdit;
class QTimer;

namespace data {
class KsiazkaWidok;
}

namespace data::forms {

class ContactGrid;
class KsiazkaModel;

struct SearchRules {
    std::function<void(std::string_view)> search;
    std::function<void(int)> headerClicked;       // column 1..3
    std::function<int(char32_t, int)> typeAhead;  // key, selected row -> row or -1
    std::function<int()> sortMode;                // the book's sort mode
};

// The rules of a window that searches (KsiazkaDialog, KsiazkaSzukanieDialog).
template <typename Rules>
SearchRules searchRulesOf(Rules& rules)
{
    return SearchRules{[&rules](std::string_view text) { rules.search(text); },
                       [&rules](int column) { rules.headerClicked(column); },
                       [&rules](char32_t key, int row) { return rules.typeAhead(key, row); },
                       [&rules] { return rules.book().sortMode(); }};
}

class ContactSearch : public QWidget {
    Q_OBJECT
public:
    ContactSearch(const KsiazkaWidok& view, SearchRules rules, QWidget* parent = nullptr);

    // The window opens: the search box empty, every row read again, the first row selected.
    void restart();
    // The book or the view changed: rows read again; the selected contact stays selected
    // where it is still shown.
    void reload();
    // The search box's delay ran out (or Enter): the view follows the text.
    void applySearch();

    int selectedRow() const;
    std::optional<Kontakt> selectedContact() const;

    QLineEdit* EditWyszukiwanie;
    QTimer* TimerWyszukiwanie;
    ContactGrid* DrawGridKsiazka;
    KsiazkaModel* model() const { return model_; }

signals:
    // The view's rows changed (a search, a sort).
    void viewChanged();

private:
    void showSortMark();

    const KsiazkaWidok& view_;
    SearchRules rules_;
    KsiazkaModel* model_;
};

}  // namespace data::forms
