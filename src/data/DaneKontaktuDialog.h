#pragma once
// The rules of the contact window "Dane kontaktu": the four texts, the working list of up to
// fifteen numbers with their descriptions, the number being edited, the choice between the
// local and the global book, and the checks of "Dodaj", "Zmień", "Usuń", "Wyżej", "Niżej" and
// OK with their exact texts.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/Komunikat.h"
#include "data/Kontakt.h"

namespace data {

class DaneKontaktuDialog {
public:
    static constexpr std::string_view kCaption = "Dane kontaktu";
    static constexpr std::string_view kPageAdd = "Dodawanie numeru";
    static constexpr std::string_view kPageEdit = "Edycja numeru";
    static constexpr std::string_view kBookGroup = "Kontakt z książki";
    static constexpr std::string_view kLocal = "Lokalnej";
    static constexpr std::string_view kGlobal = "Globalnej";
    static constexpr std::string_view kRemoveQuestion = "Czy na pewno usunąć ten numer?";
    static constexpr std::string_view kRemoveCaption = "Usuwanie numeru";
    // The seven descriptions the window offers, in their order.
    static constexpr std::array<std::string_view, 7> kDescriptions = {
        "rovizov", "wewnętrzny", "komórkowy", "dom", "praca", "fax", "inny"};
    static constexpr std::string_view kInternal = "wewnętrzny";
    static constexpr std::size_t kNumberChars = 20;  // the number edits take at most this

    enum class Book { Local, Global };

    // Empty texts, no numbers, nothing edited, the local book.
    void clear();
    // Names, company, e-mail, and the numbers from slot 0 up to the first empty one.
    void fill(const Kontakt& contact);
    // A zero-filled contact with the four texts and the working list in order.
    Kontakt read() const;

    std::string firstName;
    std::string lastName;
    std::string company;
    std::string email;

    const std::vector<Numer>& numbers() const { return numbers_; }
    // "Dodaj" is enabled while fewer than fifteen numbers are listed.
    bool canAdd() const { return numbers_.size() < Kontakt::kMaxNumbers; }
    // "Dodaj": the pair is appended, or refused with the reason.
    Sprawdzenie addNumber(std::string_view number, std::string_view description);
    // The edit page for `row` (a double-click or "Edytuj"): false when there is no such row.
    bool startEdit(int row);
    int editIndex() const { return editIndex_; }
    // "Zmień": the edited row's number is replaced (its description stays) and the entry page
    // returns, or the number is refused.
    Sprawdzenie changeNumber(std::string_view number);
    void cancelEdit() { editIndex_ = -1; }
    // "Usuń" asks first (kRemoveQuestion) when there is a number at all.
    bool canRemove() const { return !numbers_.empty(); }
    void removeNumber(int row);
    // "Wyżej" / "Niżej": the row swaps with its neighbour; the row the selection moves to
    // (unchanged at either end).
    int moveUp(int row);
    int moveDown(int row);
    // OK: accepted, or refused with the reason.
    Sprawdzenie ok() const;

    // "Kontakt z książki": which book, and whether the user may choose.
    Book book = Book::Local;
    bool bookChoiceEnabled = false;

private:
    std::vector<Numer> numbers_;
    int editIndex_ = -1;
};

}  // namespace data
