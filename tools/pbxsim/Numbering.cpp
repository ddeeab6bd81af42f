/*
 * Maps internal lines to slots and slots to directory numbers; the lookups return 0 for an
 * out-of-range line or an unknown number. A line's number is always read through its slot. So
 * setNumber rewrites the slot's entry, and setSlot carries the number over to the new slot and
 * clears the old one.
 */
#include "Numbering.h"

namespace pbxsim {

namespace {
bool validLine(int line)
{
    return line >= 1 && line <= Numbering::kLines;
}
}  // namespace

Numbering::Numbering()
{
    for (int n = 1; n <= kLines; ++n) {
        lineSlot_[n] = n;
        slotNumber_[n] = n + 9;
    }
}

int Numbering::slotOf(int line) const
{
    return validLine(line) ? lineSlot_[line] : 0;
}

int Numbering::numberOf(int line) const
{
    const int slot = slotOf(line);
    return slot == 0 ? 0 : slotNumber_[slot];
}

int Numbering::lineOf(int number) const
{
    if (number <= 0) {
        return 0;
    }
    for (int n = 1; n <= kLines; ++n) {
        if (numberOf(n) == number) {
            return n;
        }
    }
    return 0;
}

int Numbering::entry(int index) const
{
    if (index < 0 || index >= kSlots) {
        return 0;
    }
    const int number = slotNumber_[index + 1];
    // Reported as the number less 9, so index 0 reads slot 1 and gives 1 for the default number
    // 10; an unused slot stays 0.
    return number == 0 ? 0 : number - 9;
}

bool Numbering::setNumber(int line, int number)
{
    if (!validLine(line) || number < 10 || number > 99) {
        return false;
    }
    const int holder = lineOf(number);
    // A number already held by this same line is accepted, so setting a line's own number again
    // succeeds.
    if (holder != 0 && holder != line) {
        return false;
    }
    slotNumber_[lineSlot_[line]] = number;
    return true;
}

bool Numbering::setSlot(int line, int slot)
{
    if (!validLine(line) || slot < 1 || slot > kSlots) {
        return false;
    }
    for (int n = 1; n <= kLines; ++n) {
        if (n != line && lineSlot_[n] == slot) {
            return false;
        }
    }
    // Read before the old slot is cleared, because numberOf() goes through lineSlot_ and
    // slotNumber_.
    const int number = numberOf(line);
    slotNumber_[lineSlot_[line]] = 0;
    lineSlot_[line] = slot;
    slotNumber_[slot] = number;
    return true;
}

}  // namespace pbxsim
