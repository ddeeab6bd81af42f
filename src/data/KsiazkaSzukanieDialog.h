#pragma once
// The rules of the contact picker, which the call windows and the button window open to take
// a number from the phone book (every number, extensions only, or city numbers only), and of
// the number chooser "Wybierz numer" that asks which of a contact's numbers to take.
//
// The picker searches in a view of its own: the phone face's panel keeps its own view, so a
// picker opened while a call is handled leaves the panel as it was.
#include <string>
#include <string_view>
#include <vector>

#include "data/Komunikat.h"
#include "data/Ksiazka_widok.h"
#include "data/TypeAhead.h"

namespace data {

class KsiazkaTel;

// Which numbers a picker offers.
enum class Ograniczenie { All, Internal, External };

// The numbers the chooser offers for `contact`, in slot order: its internal numbers, its
// external numbers, or every non-empty one.
std::vector<Numer> offeredNumbers(const Kontakt& contact, Ograniczenie restriction);

class KsiazkaSzukanieNumerDialog {
public:
    static constexpr std::string_view kCaption = "Wybierz numer";
    static constexpr int kColumnWidths[3] = {40, 80, 80};  // "L.p.", "Opis", "Numer"

    void open(const Kontakt& contact, Ograniczenie restriction);
    const Kontakt& contact() const { return contact_; }
    const std::vector<Numer>& numbers() const { return numbers_; }
    // OK or a double-click on `row`: its number, or "" for no row.
    std::string choose(int row) const;

private:
    Kontakt contact_;
    std::vector<Numer> numbers_;
};

// What the picker's choice needs: nothing, the number, or the number chooser first.
struct PickStep {
    enum class Kind { Nothing, Number, Chooser };
    Kind kind = Kind::Nothing;
    std::string number;
    Kontakt contact;
};

class KsiazkaSzukanieDialog {
public:
    static constexpr std::string_view kLabel = "Książka telefoniczna";
    static constexpr std::string_view kInternalSuffix = " - tylko numery wewnętrzne";
    static constexpr std::string_view kExternalSuffix = " - tylko numery miejskie";
    static constexpr std::size_t kNumberMax = 31;  // the chosen number the caller reads

    KsiazkaSzukanieDialog(KsiazkaTel& book, const platform::Clock& clock);

    // Opens for a restriction: every contact that has such a number, no search text.
    void open(Ograniczenie restriction);
    Ograniczenie restriction() const { return restriction_; }
    // "Książka telefoniczna" and what the restriction leaves out.
    std::string label() const;

    KsiazkaWidok& view() { return view_; }
    const KsiazkaWidok& view() const { return view_; }
    KsiazkaTel& book() { return book_; }
    void search(std::string_view text);
    void headerClicked(int column);
    int typeAhead(char32_t key, int selectedRow);
    // "OK" is enabled only while the view shows somebody.
    bool okEnabled() const { return view_.count() > 0; }

    // OK or a double-click on `row`: the first (or only) number of the restriction's kind,
    // or the chooser when the contact has several.
    PickStep choose(int row) const;

private:
    KsiazkaTel& book_;
    KsiazkaWidok view_;
    TypeAhead typeAhead_;
    Ograniczenie restriction_ = Ograniczenie::All;
};

}  // namespace data
