#pragma once
// The phone book file: its reader (the contacts in file order and the book's nextId) and its
// writer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/TaggedFile.h"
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

// Writes tag 7 with nextId, then each local contact: a bare tag 0, tag 8, the non-empty texts
// and each non-empty number with its description. Global contacts are never written.
class BookFileWriter {
public:
    BookFileWriter(std::int32_t nextId, std::size_t expectedContacts);
    void add(const Kontakt& c);
    std::string take() { return out_.take(); }

private:
    common::TaggedWriter out_;
};

}  // namespace data
