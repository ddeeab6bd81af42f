#pragma once
// The phone book file's reader: the contacts in file order and the book's nextId.
#include <cstdint>
#include <functional>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

struct BookFileResult {
    bool ok = true;  // false: a malformed field ended the reading (the contacts before it came out)
    bool hasNextId = false;
    std::int32_t nextId = 0;
};

// Gives each contact of the file to `sink`, as a local contact with its flags computed and its
// number slots compacted at the end. A contact with nothing in it (no name, company, e-mail or
// number) is skipped: no window can make one, and a file of bare record starts costs nothing.
BookFileResult readBookFile(std::string_view bytes, const std::function<void(Kontakt&&)>& sink);

}  // namespace data
