#include "data/Kontakt.h"

#include "data/Tagged_records.h"

namespace data {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool isInternalNumber(std::string_view number)
{
    std::size_t i = 0;
    while (i < number.size() && isBlank(number[i])) {
        ++i;
    }
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        negative = number[i] == '-';
        ++i;
    }
    // Leading zeros may be many; anything above 25 is decided, so stop counting there.
    int value = 0;
    bool digits = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9' && value <= 25; ++i) {
        value = value * 10 + (number[i] - '0');
        digits = true;
    }
    if (!digits || negative || value < 10 || value > 25) {
        return false;
    }
    // Digits further on make it a number written in groups ("22 123 45 67", "12-345-67-89",
    // as address books write city numbers), not an extension.
    for (; i < number.size(); ++i) {
        if (number[i] >= '0' && number[i] <= '9') {
            return false;
        }
    }
    return true;
}

std::string gridText(const Kontakt& c, int column)
{
    switch (column) {
        case 1:
            return c.lastName;
        case 2:
            return c.firstName;
        case 3:
            return c.company;
        case 4:
            return c.email;
        default:
            return {};
    }
}

std::string joinNames(std::string_view firstName, std::string_view lastName)
{
    std::string out(firstName);
    if (!firstName.empty() && !lastName.empty()) {
        out += ' ';
    }
    out += lastName;
    return out;
}

bool Kontakt::hasContent() const
{
    return !firstName.empty() || !lastName.empty() || !company.empty() || !email.empty() || numberCount() > 0;
}

std::string_view Kontakt::number(std::size_t slot) const
{
    return slot < numbers.size() ? std::string_view(numbers[slot].number) : std::string_view();
}

std::string_view Kontakt::description(std::size_t slot) const
{
    return slot < numbers.size() ? std::string_view(numbers[slot].description) : std::string_view();
}

void Kontakt::setNumber(std::size_t slot, std::string_view num, std::string_view desc)
{
    if (slot >= kMaxNumbers) {
        return;
    }
    if (numbers.size() <= slot) {
        numbers.resize(slot + 1);
    }
    numbers[slot].number = num;
    numbers[slot].description = desc;
}

bool Kontakt::appendNumber(std::string_view num, std::string_view desc)
{
    std::size_t used = numbers.size();
    while (used > 0 && numbers[used - 1].number.empty()) {
        --used;
    }
    if (used >= kMaxNumbers) {
        return false;
    }
    setNumber(used, num, desc);
    return true;
}

int Kontakt::numberCount() const
{
    int n = 0;
    for (const Numer& s : numbers) {
        n += s.number.empty() ? 0 : 1;
    }
    return n;
}

int Kontakt::internalCount() const
{
    int n = 0;
    for (const Numer& s : numbers) {
        n += !s.number.empty() && isInternalNumber(s.number) ? 1 : 0;
    }
    return n;
}

int Kontakt::externalCount() const
{
    int n = 0;
    for (const Numer& s : numbers) {
        n += !s.number.empty() && !isInternalNumber(s.number) ? 1 : 0;
    }
    return n;
}

void Kontakt::computeFlags()
{
    hasInternal = false;
    hasExternal = false;
    for (const Numer& s : numbers) {
        if (s.number.empty()) {
            continue;
        }
        (isInternalNumber(s.number) ? hasInternal : hasExternal) = true;
        if (hasInternal && hasExternal) {
            break;
        }
    }
}

void Kontakt::fit()
{
    firstName = fitText(firstName, kFirstNameMax);
    lastName = fitText(lastName, kLastNameMax);
    company = fitText(company, kCompanyMax);
    email = fitText(email, kEmailMax);
    if (numbers.size() > kMaxNumbers) {
        numbers.resize(kMaxNumbers);
    }
    for (Numer& s : numbers) {
        s.number = fitText(s.number, kNumberMax);
        s.description = fitText(s.description, kDescriptionMax);
    }
    while (!numbers.empty() && numbers.back().number.empty()) {
        numbers.pop_back();
    }
}

}  // namespace data
