#include "data/DaneKontaktuDialog.h"

#include <utility>

namespace data {

namespace {

constexpr std::string_view kInternalRange = "Numer wewnętrzny może być z zakresu 10 do 25";

bool validRow(int row, std::size_t count)
{
    return row >= 0 && static_cast<std::size_t>(row) < count;
}

}  // namespace

void DaneKontaktuDialog::clear()
{
    firstName.clear();
    lastName.clear();
    company.clear();
    email.clear();
    numbers_.clear();
    editIndex_ = -1;
    book = Book::Local;
}

void DaneKontaktuDialog::fill(const Kontakt& contact)
{
    clear();
    firstName = contact.firstName;
    lastName = contact.lastName;
    company = contact.company;
    email = contact.email;
    for (std::size_t slot = 0; slot < Kontakt::kMaxNumbers && !contact.number(slot).empty(); ++slot) {
        numbers_.push_back(Numer{std::string(contact.number(slot)), std::string(contact.description(slot))});
    }
    book = contact.isGlobal() ? Book::Global : Book::Local;
}

Kontakt DaneKontaktuDialog::read() const
{
    Kontakt c;
    c.firstName = firstName;
    c.lastName = lastName;
    c.company = company;
    c.email = email;
    c.numbers = numbers_;
    c.fit();
    c.computeFlags();
    return c;
}

Sprawdzenie DaneKontaktuDialog::addNumber(std::string_view number, std::string_view description)
{
    if (!canAdd()) {
        return std::nullopt;  // the button is disabled; nothing to add to
    }
    if (description == kInternal && !isInternalNumber(number)) {
        return komunikat(kPageAdd, kInternalRange, KomunikatIcon::Warning);
    }
    if (number.empty() || description.empty()) {
        return komunikat(kPageAdd, "Proszę wprowadzić numer oraz wybrać opis dla tego numeru",
                         KomunikatIcon::Warning);
    }
    numbers_.push_back(Numer{std::string(number), std::string(description)});
    return std::nullopt;
}

bool DaneKontaktuDialog::startEdit(int row)
{
    if (!validRow(row, numbers_.size())) {
        return false;
    }
    editIndex_ = row;
    return true;
}

Sprawdzenie DaneKontaktuDialog::changeNumber(std::string_view number)
{
    if (!validRow(editIndex_, numbers_.size())) {
        editIndex_ = -1;
        return std::nullopt;
    }
    Numer& n = numbers_[static_cast<std::size_t>(editIndex_)];
    if (n.description == kInternal && !isInternalNumber(number)) {
        return komunikat(kPageEdit, kInternalRange, KomunikatIcon::Warning);
    }
    // An emptied number would leave a slot without a number, which the book cannot hold
    // in the middle of a contact's list.
    if (number.empty()) {
        return komunikat(kPageEdit, "Proszę wprowadzić numer oraz wybrać opis dla tego numeru",
                         KomunikatIcon::Warning);
    }
    n.number = std::string(number);
    editIndex_ = -1;
    return std::nullopt;
}

void DaneKontaktuDialog::removeNumber(int row)
{
    if (validRow(row, numbers_.size())) {
        numbers_.erase(numbers_.begin() + row);
        editIndex_ = -1;
    }
}

int DaneKontaktuDialog::moveUp(int row)
{
    if (numbers_.size() < 2 || !validRow(row, numbers_.size()) || row == 0) {
        return row;
    }
    std::swap(numbers_[static_cast<std::size_t>(row)], numbers_[static_cast<std::size_t>(row - 1)]);
    return row - 1;
}

int DaneKontaktuDialog::moveDown(int row)
{
    if (numbers_.size() < 2 || !validRow(row + 1, numbers_.size()) || row < 0) {
        return row;
    }
    std::swap(numbers_[static_cast<std::size_t>(row)], numbers_[static_cast<std::size_t>(row + 1)]);
    return row + 1;
}

Sprawdzenie DaneKontaktuDialog::ok() const
{
    if (numbers_.empty()) {
        return komunikat("Błąd", "Przynajmniej jeden numer telefonu musi być podany", KomunikatIcon::Error);
    }
    if (firstName.empty() && lastName.empty()) {
        return komunikat("Błąd", "Imię lub nazwisko musi być podane", KomunikatIcon::Error);
    }
    return std::nullopt;
}

}  // namespace data
