#pragma once
// One contact of the phone book: a local contact kept in the phone book file, or a global
// contact sent by the global phone book server (globalId != 0).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// One telephone number of a contact and its description ("komórkowy", "praca", ...).
struct Numer {
    std::string number;
    std::string description;

    bool operator==(const Numer&) const = default;
};

struct Kontakt {
    // Limits in characters (= Windows-1250 bytes on disk); the fields on disk and in the
    // global book's messages are one byte wider for the terminator.
    static constexpr std::size_t kFirstNameMax = 20;
    static constexpr std::size_t kLastNameMax = 30;
    static constexpr std::size_t kCompanyMax = 60;
    static constexpr std::size_t kEmailMax = 60;
    static constexpr std::size_t kNumberMax = 31;
    static constexpr std::size_t kDescriptionMax = 31;
    static constexpr std::size_t kMaxNumbers = 15;

    std::int32_t localId = 0;   // 0 for a global contact
    std::int32_t globalId = 0;  // the server's id; 0 for a local contact
    bool hasInternal = false;   // derived from the numbers (computeFlags)
    bool hasExternal = false;
    std::string firstName;  // UTF-8
    std::string lastName;
    std::string company;
    std::string email;
    // Number slots in the user's order, slot 0 first; at most kMaxNumbers. A slot may be
    // empty (a gap): the global book can send such contacts, and the file keeps them
    // compacted. Lookups by number stop at the first empty slot.
    std::vector<Numer> numbers;

    bool isGlobal() const { return globalId != 0; }
    // Any name, company, e-mail or number: what makes a record worth keeping.
    bool hasContent() const;

    // The slot's number or description; empty for a slot beyond the vector.
    std::string_view number(std::size_t slot) const;
    std::string_view description(std::size_t slot) const;
    // Sets slot `slot` (0..14), growing the vector with empty slots; ignored beyond 14.
    void setNumber(std::size_t slot, std::string_view number, std::string_view description);
    // Appends to the first slot after the last one in use; false when all 15 are used.
    bool appendNumber(std::string_view number, std::string_view description);
    // Non-empty slots, and those of them that are internal (isInternalNumber) or external.
    int numberCount() const;
    int internalCount() const;
    int externalCount() const;

    // Recomputes hasInternal / hasExternal from the non-empty slots.
    void computeFlags();
    // Cuts every text to its limit, the numbers to 15 slots and drops trailing empty
    // slots, so that whatever a caller built fits the file and the server's messages.
    void fit();

    bool operator==(const Kontakt&) const = default;
};

// The PBX's extensions: the number's leading decimal value (read as atoi reads it: leading
// blanks, one optional sign, digits up to the first non-digit) lies in 10..25, and no digit
// follows further on (a city number written in groups, "22 123 45 67", is no extension).
bool isInternalNumber(std::string_view number);

// The text the contact grids show in their columns 1..4: last name, first name, company,
// e-mail ("" for any other column).
std::string gridText(const Kontakt& contact, int column);

// "%s %s" of the two names, with the blank only when both are present.
std::string joinNames(std::string_view firstName, std::string_view lastName);

}  // namespace data
