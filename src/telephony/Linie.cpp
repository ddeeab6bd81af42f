#include "telephony/Linie.h"

#include <limits>

namespace telephony {

namespace {

template <typename T, std::size_t N, std::size_t... I>
std::array<T, N> makeLines(std::index_sequence<I...>)
{
    return {T(static_cast<std::int32_t>(I))...};
}

}  // namespace

Linie::Linie()
    : city_(makeLines<LiniaMiejska, kCityLines>(std::make_index_sequence<kCityLines>())),
      internal_(makeLines<LiniaWewnetrzna, kInternalLines>(std::make_index_sequence<kInternalLines>()))
{
}

LiniaMiejska* Linie::city(int line)
{
    return line >= 1 && line <= kCityLines ? &city_[static_cast<std::size_t>(line - 1)] : nullptr;
}

const LiniaMiejska* Linie::city(int line) const
{
    return const_cast<Linie*>(this)->city(line);
}

LiniaWewnetrzna* Linie::internal(int line)
{
    return line >= 1 && line <= kInternalLines ? &internal_[static_cast<std::size_t>(line - 1)] : nullptr;
}

const LiniaWewnetrzna* Linie::internal(int line) const
{
    return const_cast<Linie*>(this)->internal(line);
}

Linia* Linie::byReference(int ref)
{
    if (ref >= kFirstCityRef) {
        return city(ref - kFirstCityRef + 1);
    }
    return internal(ref);
}

void Linie::setNumberingEntry(int j, std::int32_t value)
{
    if (j >= 0 && j < kNumberingEntries) {
        numbering_[static_cast<std::size_t>(j)] = value;
    }
}

std::int32_t Linie::numberingEntry(int j) const
{
    return j >= 0 && j < kNumberingEntries ? numbering_[static_cast<std::size_t>(j)] : 0;
}

std::int32_t Linie::extensionNumber(int line) const
{
    const LiniaWewnetrzna* l = internal(line);
    if (l == nullptr || l->numberSlot() < 1 || l->numberSlot() > kNumberingEntries) {
        return 0;
    }
    const std::int64_t n = std::int64_t{numbering_[static_cast<std::size_t>(l->numberSlot() - 1)]} + 9;
    return n > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(n);
}

int Linie::lineForNumber(std::int32_t number) const
{
    for (int j = 0; j < kNumberingEntries; ++j) {
        if (std::int64_t{numbering_[static_cast<std::size_t>(j)]} + 9 != number) {
            continue;
        }
        for (int n = 1; n <= kInternalLines; ++n) {
            if (internal(n)->numberSlot() == j + 1) {
                return n;
            }
        }
        return 0;
    }
    return 0;
}

std::string Linie::partyNumber(int ref) const
{
    if (ref >= 1 && ref <= kInternalLines) {
        const std::int32_t n = extensionNumber(ref);
        return n == 0 ? std::string() : std::to_string(n);
    }
    if (const LiniaMiejska* c = city(ref - kFirstCityRef + 1); ref >= kFirstCityRef && c != nullptr) {
        return c->number();
    }
    return {};
}

void Linie::resetCityLines()
{
    for (LiniaMiejska& c : city_) {
        c.reset();
    }
}

bool isInternalNumber(std::int32_t number)
{
    return number >= 10 && number <= 25;
}

std::int32_t leadingNumber(std::string_view text)
{
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::numeric_limits<std::int32_t>::max();
        }
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace telephony
