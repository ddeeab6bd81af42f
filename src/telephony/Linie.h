#pragma once
// Every line of the exchange, reachable by line reference, and the numbering table that
// turns extensions into directory numbers and back.
//
// Line reference: 0 nobody, 1..16 internal line 1..16, 17..20 city line M1..M4.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "telephony/Linia_miejska.h"
#include "telephony/Linia_wewnetrzna.h"

namespace telephony {

class Linie {
public:
    static constexpr int kCityLines = 4;
    static constexpr int kInternalLines = 16;
    static constexpr int kFirstCityRef = 17;  // M1
    static constexpr int kNumberingEntries = 32;

    Linie();

    // City line 1..4 / internal line 1..16; nullptr outside the range.
    LiniaMiejska* city(int line);
    const LiniaMiejska* city(int line) const;
    LiniaWewnetrzna* internal(int line);
    const LiniaWewnetrzna* internal(int line) const;
    // Any line by reference (1..20); nullptr for 0 and anything out of range.
    Linia* byReference(int ref);

    // The numbering table read from the PBX after login: entry j is the value reported for
    // numbering address 2*j. Entries outside 0..31 are ignored.
    void setNumberingEntry(int j, std::int32_t value);
    std::int32_t numberingEntry(int j) const;

    // Directory number of internal line n (entry numberSlot-1, plus 9); 0 when the line has
    // no slot or does not exist.
    std::int32_t extensionNumber(int line) const;
    // Internal line (1..16) whose directory number is `number`, 0 when none matches.
    int lineForNumber(std::int32_t number) const;

    // The text shown for a party: an extension's directory number or a city line's number;
    // empty for nobody and for an extension without a directory number.
    std::string partyNumber(int ref) const;

    // Every city line back to "nothing reported" (each login and forced logout).
    void resetCityLines();

private:
    std::array<LiniaMiejska, kCityLines> city_;
    std::array<LiniaWewnetrzna, kInternalLines> internal_;
    std::array<std::int32_t, kNumberingEntries> numbering_{};
};

// 10..25 is an extension's directory number; everything else is dialled as external.
bool isInternalNumber(std::int32_t number);
// The leading decimal digits of a text as a number (0 when it starts with none).
std::int32_t leadingNumber(std::string_view text);

}  // namespace telephony
