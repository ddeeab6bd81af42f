#pragma once
// The numbering table: 32 slots, each holding a directory number (0 = unused), and for each
// of the 16 internal lines the slot that gives its number. By default line n uses slot n
// with the number n + 9, so the extensions are 10..25.
#include <array>

namespace pbxsim {

class Numbering {
public:
    static constexpr int kLines = 16;
    static constexpr int kSlots = 32;

    Numbering();

    int slotOf(int line) const;
    int numberOf(int line) const;
    // The internal line with this directory number, 0 when none.
    int lineOf(int number) const;
    // What the exchange reports for numbering address 2 * index: the number less 9 (0 unused).
    int entry(int index) const;

    // Gives the line's slot a new directory number; false when the number is taken or
    // outside 10..99.
    bool setNumber(int line, int number);
    // Moves the line to another slot (1..32); false when the slot belongs to another line.
    bool setSlot(int line, int slot);

private:
    std::array<int, kSlots + 1> slotNumber_{};  // index 1..32
    std::array<int, kLines + 1> lineSlot_{};    // index 1..16
};

}  // namespace pbxsim
