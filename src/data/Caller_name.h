#pragma once
// What the call lists and the call display take from the phone book for a number.
#include <string_view>

#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"

namespace data {

// The names of the contact that caller identification (KsiazkaTel::identify, the whole
// book) finds for `number` and the description of the matched number; all empty when none
// is found. Pass skipShort for a number that came over a city line.
CallerName callerName(const KsiazkaTel& book, std::string_view number, bool skipShort);

}  // namespace data
