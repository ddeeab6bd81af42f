#include "data/forms/ContactSearch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "data/KsiazkaDialog.h"
#include "data/Ksiazka_widok.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/FormText.h"
#include "data/forms/KsiazkaModel.h"

namespace data::forms {

ContactSearch::ContactSearch(const KsiazkaWidok& view, SearchRules rules, QWidget* parent)
    : QWidget(parent),
      EditWyszukiwanie(new QLineEdit(this)),
      TimerWyszukiwanie(new QTimer(this)),
      DrawGridKsiazka(new ContactGrid(this)),
      view_(view),
      rules_(std::move(rules)),
      model_(new KsiazkaModel(view, this))
{
    EditWyszukiwanie->setPlaceholderText(QStringLiteral("nazwisko, imię lub firma"));
    EditWyszukiwanie->setClearButtonEnabled(true);
    TimerWyszukiwanie->setSingleShot(true);
    TimerWyszukiwanie->setInterval(static_cast<int>(KsiazkaDialog::kSearchDelayMs));
    DrawGridKsiazka->setModel(model_);
    std::size_t column = 0;
    for (const KsiazkaColumn& c : KsiazkaDialog::kColumns) {
        DrawGridKsiazka->setColumnWidth(static_cast<int>(column++), c.width);
    }
    DrawGridKsiazka->horizontalHeader()->setSortIndicatorShown(true);
    DrawGridKsiazka->horizontalHeader()->setSectionsClickable(true);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    searchRow->addWidget(EditWyszukiwanie, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addWidget(DrawGridKsiazka, 1);

    connect(EditWyszukiwanie, &QLineEdit::textChanged, this, [this] { TimerWyszukiwanie->start(); });
    onEnter(EditWyszukiwanie, [this] { applySearch(); });
    connect(TimerWyszukiwanie, &QTimer::timeout, this, &ContactSearch::applySearch);
    connect(DrawGridKsiazka->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 1 || section > 3) {
            showSortMark();  // the header turned its own mark; put ours back
            return;
        }
        const std::optional<Kontakt> keep = selectedContact();
        rules_.headerClicked(section);
        model_->reload();
        showSortMark();
        DrawGridKsiazka->selectRowAt(keep ? std::max(view_.rowOf(*keep), 0) : 0);
        emit viewChanged();
    });
    connect(DrawGridKsiazka, &ContactGrid::typed, this, [this](char32_t key) {
        const int row = rules_.typeAhead(key, DrawGridKsiazka->selectedRow());
        if (row >= 0) {
            DrawGridKsiazka->selectRowAt(row);
        }
    });
}

void ContactSearch::restart()
{
    EditWyszukiwanie->blockSignals(true);
    EditWyszukiwanie->clear();
    EditWyszukiwanie->blockSignals(false);
    TimerWyszukiwanie->stop();
    model_->reload();
    showSortMark();
    DrawGridKsiazka->selectRowAt(0);
}

void ContactSearch::reload()
{
    const std::optional<Kontakt> keep = selectedContact();
    const int oldRow = selectedRow();
    model_->reload();
    int row = keep ? view_.rowOf(*keep) : -1;
    if (row < 0) {
        row = std::min(std::max(oldRow, 0), model_->rowCount() - 1);
    }
    DrawGridKsiazka->selectRowAt(row);
}

void ContactSearch::applySearch()
{
    TimerWyszukiwanie->stop();
    rules_.search(ss(EditWyszukiwanie->text()));
    model_->reload();
    DrawGridKsiazka->selectRowAt(0);
    emit viewChanged();
}

int ContactSearch::selectedRow() const
{
    return DrawGridKsiazka->selectedRow();
}

std::optional<Kontakt> ContactSearch::selectedContact() const
{
    return model_->contactAt(selectedRow());
}

void ContactSearch::showSortMark()
{
    const int mode = rules_.sortMode();
    const int column = mode < 0 ? -mode : mode;
    DrawGridKsiazka->horizontalHeader()->setSortIndicator(
        column, mode < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace data::forms
