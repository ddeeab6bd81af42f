#pragma once
// The CSV reader of the contact import: ";" between fields, LF at the end of a line,
// fields in double quotes may hold ";" and LF and a doubled quote for one quote. The file
// is 8-bit text taken as Windows-1250, unless it is well-formed UTF-8 (a leading byte-order
// mark is then dropped); cells come out as UTF-8.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CsvTable {
    std::vector<std::vector<std::string>> rows;  // one per line; lines may differ in length
    std::size_t columnCount = 0;                 // the longest line's field count

    // The cell, or "" where the line is shorter.
    std::string_view cell(std::size_t row, std::size_t column) const;
};

// Reads CSV text. Unquoted fields lose blanks, tabs and CR at both ends (so CR LF line
// ends work); a quoted field keeps everything between its quotes, and text after the
// closing quote joins it without its trailing blanks, tabs and CR (so a CR before LF is
// dropped there too). A quote inside an unquoted field is an ordinary character; a quote
// left open runs to the end of the file, less its final line break. A missing final line
// break counts as present, also after a final ";".
CsvTable parseCsv(std::string_view bytes);

// The file read whole and parsed; nothing when it cannot be read.
std::optional<CsvTable> readCsvFile(const std::filesystem::path& path);

}  // namespace data
