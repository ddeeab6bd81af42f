#include "data/KsiazkaSzukanieDialog.h"

#include "common/Utf8.h"
#include "data/Ksiazka_tel.h"

namespace data {

namespace {

bool offered(const Numer& n, Ograniczenie restriction)
{
    if (n.number.empty()) {
        return false;
    }
    switch (restriction) {
        case Ograniczenie::Internal:
            return isInternalNumber(n.number);
        case Ograniczenie::External:
            return !isInternalNumber(n.number);
        default:
            return true;
    }
}

}  // namespace

std::vector<Numer> offeredNumbers(const Kontakt& contact, Ograniczenie restriction)
{
    std::vector<Numer> out;
    for (const Numer& n : contact.numbers) {
        if (offered(n, restriction)) {
            out.push_back(n);
        }
    }
    return out;
}

void KsiazkaSzukanieNumerDialog::open(const Kontakt& contact, Ograniczenie restriction)
{
    contact_ = contact;
    numbers_ = offeredNumbers(contact, restriction);
}

std::string KsiazkaSzukanieNumerDialog::choose(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= numbers_.size()) {
        return {};
    }
    return numbers_[static_cast<std::size_t>(row)].number;
}

KsiazkaSzukanieDialog::KsiazkaSzukanieDialog(KsiazkaTel& book, const platform::Clock& clock)
    : book_(book), view_(book), typeAhead_(clock)
{
}

void KsiazkaSzukanieDialog::open(Ograniczenie restriction)
{
    restriction_ = restriction;
    typeAhead_.reset();
    search("");
}

std::string KsiazkaSzukanieDialog::label() const
{
    std::string text(kLabel);
    if (restriction_ == Ograniczenie::Internal) {
        text += kInternalSuffix;
    } else if (restriction_ == Ograniczenie::External) {
        text += kExternalSuffix;
    }
    return text;
}

void KsiazkaSzukanieDialog::search(std::string_view text)
{
    // The restriction stays while the user searches: an extension picker never offers a
    // contact without an extension.
    if (restriction_ == Ograniczenie::Internal) {
        view_.showInternalOnly();
    } else if (restriction_ == Ograniczenie::External) {
        view_.showExternalOnly();
    } else {
        view_.showAll();
    }
    if (!text.empty()) {
        view_.filter(text);
    }
}

void KsiazkaSzukanieDialog::headerClicked(int column)
{
    if (column < 1 || column > 3) {
        return;
    }
    book_.setSortMode(column);
    search(view_.filterText());
}

int KsiazkaSzukanieDialog::typeAhead(char32_t key, int selectedRow)
{
    return typeAhead_.key(key, selectedRow, view_, book_.sortMode());
}

PickStep KsiazkaSzukanieDialog::choose(int row) const
{
    PickStep step;
    const std::optional<Kontakt> c = row < 0 ? std::nullopt : view_.entry(row);
    if (!c) {
        return step;
    }
    const std::vector<Numer> numbers = offeredNumbers(*c, restriction_);
    if (numbers.size() > 1) {
        step.kind = PickStep::Kind::Chooser;
        step.contact = *c;
    } else if (numbers.size() == 1) {
        step.kind = PickStep::Kind::Number;
        step.number = std::string(common::utf8::truncate(numbers.front().number, kNumberMax));
    }
    return step;
}

}  // namespace data
