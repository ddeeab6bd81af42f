#pragma once
// Reading and writing the record files (phone book, call history, notes): tagged fields,
// a bare tag 0 starting each record. The reader is lenient at the end of the file in the
// way these files have always been read: a tag or a length cut short ends the file
// cleanly, and a value cut short keeps the bytes that are there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/TaggedFile.h"

namespace data {

class RecordReader {
public:
    enum class Item { RecordStart, Field, End };

    explicit RecordReader(std::string_view bytes) : data_(bytes) {}

    Item next();
    std::uint32_t tag() const { return tag_; }
    // The length the field declares, and the value bytes actually present (fewer only at
    // the end of the file).
    std::uint32_t length() const { return length_; }
    std::string_view value() const { return value_; }
    // The value as a little-endian number, zero-extended.
    std::uint32_t valueU32() const;
    // Gives the value bytes of the field just read back, so that the next item starts
    // right after its length (for a field that is to skip nothing).
    void unreadValue();

private:
    bool readU32(std::uint32_t& v);
    std::string_view data_;
    std::size_t pos_ = 0;
    std::uint32_t tag_ = 0;
    std::uint32_t length_ = 0;
    std::string_view value_;
};

// Reads a record file's records one by one. A bare tag 0 starts a record; a field whose
// limit(tag) is 0 is unknown and skipped; a known field before the first record or longer
// than its limit ends the reading with false. take(record, reader) reads a known field into
// the record. A record goes to sink(Record&&) when the next one starts or the reading ends
// (at a fault too), if keep(record) holds.
template <typename Record, typename Limit, typename Take, typename Keep, typename Sink>
bool readRecords(std::string_view bytes, const Limit& limit, const Take& take, const Keep& keep,
                 const Sink& sink)
{
    Record record{};
    bool open = false;
    bool filled = false;  // a bare record start leaves nothing to clear
    const auto finish = [&] {
        if (open && filled && keep(record)) {
            sink(std::move(record));
        }
        if (filled) {
            record = Record{};
        }
        open = false;
        filled = false;
    };
    bool ok = true;
    RecordReader in(bytes);
    for (RecordReader::Item item = in.next(); item != RecordReader::Item::End; item = in.next()) {
        if (item == RecordReader::Item::RecordStart) {
            finish();
            open = true;
            continue;
        }
        const std::uint32_t max = limit(in.tag());
        if (max == 0) {
            continue;  // unknown: skipped
        }
        if (!open || in.length() > max) {
            ok = false;
            break;
        }
        take(record, in);
        filled = true;
    }
    finish();
    return ok;
}

// The largest record file read (phone book, call list, notes): far beyond what an office
// keeps, and it bounds what a foreign or damaged file can make the program hold.
inline constexpr std::size_t kMaxRecordFileSize = 64u * 1024u * 1024u;

// Runs a record file reader twice: once counting the records it gives, then keeping them in
// `out` reserved to that count. A growing vector would hold up to three times the records at
// its peak; the second pass costs less than that. `read(sink)` calls sink(Record&&) for each
// record and returns its result, which the second run passes on.
template <typename Record, typename Out, typename Read>
bool readReserved(std::vector<Out>& out, const Read& read)
{
    std::size_t count = 0;
    read([&count](Record&&) { ++count; });
    out.reserve(out.size() + count);
    return read([&out](Record&& r) { out.emplace_back(std::move(r)); });
}

bool isAscii(std::string_view text);
// Well-formed UTF-8 (plain ASCII included). Polish Windows-1250 text practically never is,
// which lets the imports take files in either encoding.
bool isValidUtf8(std::string_view text);
// The code page conversions, quicker for the plain ASCII most fields hold.
std::string toUtf8(std::string_view cp1250);
std::string toCp1250(std::string_view utf8);

// A text field's value (Windows-1250, ending at the field's end or at a zero byte) as
// UTF-8, cut to `maxChars` characters.
std::string textFromField(std::string_view value, std::size_t maxChars);

// A UTF-8 text as it is kept in memory: what Windows-1250 can hold (others become '?'),
// ending before any zero character, at most `maxChars` characters.
std::string fitText(std::string_view utf8, std::size_t maxChars);

// Writes a text field (Windows-1250, no terminator) unless the text is empty.
void putTextField(common::TaggedWriter& out, std::uint32_t tag, std::string_view utf8);

}  // namespace data
