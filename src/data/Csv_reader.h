#pragma once
// The CSV reader of the contact import: a separator between fields (";" as spreadsheets on
// Polish systems write it, "," as address books export, or a tab), LF at the end of a line,
// fields in double quotes may hold the separator and LF and a doubled quote for one quote.
// The file may be UTF-8 (a byte-order mark is dropped), UTF-16 (decoded), or 8-bit text
// taken as Windows-1250; UTF-32 is refused. Cells come out as UTF-8. The separator and the
// encoding are found out from the file unless the caller names them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The table, held in the file's own bytes: each row is its cells one after another, each
// ended by a zero byte, in the file's encoding. A zero byte is no character of a cell: it is
// dropped from a cell's text. Lines without text take no row, and the empty cells at the end
// of a line take no room, so a file of empty lines or cells costs nothing beyond itself.
class CsvTable {
public:
    // Cells past this column of a line are not kept: no contact export comes near it, and a
    // grid of millions of columns helps nobody.
    static constexpr std::size_t kMaxColumns = 256;

    std::size_t rowCount() const { return rowStarts_.size(); }
    // The most cells a row has (up to its last non-empty one).
    std::size_t columnCount() const { return columns_; }
    // The cell as UTF-8, or "" where the row is shorter or outside the table.
    std::string cell(std::size_t row, std::size_t column) const;

private:
    friend class CsvParser;
    std::string bytes_;
    std::vector<std::uint32_t> rowStarts_;
    std::size_t columns_ = 0;
    bool eightBit_ = false;  // cells are Windows-1250, else UTF-8
};

enum class CsvEncoding { Auto, Utf8, Utf16, Windows1250 };

struct CsvOptions {
    char separator = 0;  // ';', ',' or '\t'; 0: found out from the file
    CsvEncoding encoding = CsvEncoding::Auto;
    friend bool operator==(const CsvOptions&, const CsvOptions&) = default;
};

// The separator of a file's text: of ";", "," and tab, the one that splits the first lines
// (outside quotes) into the same number of fields most often, the more fields the better;
// ";" when none splits anything.
char detectSeparator(std::string_view text);

struct CsvRead {
    static constexpr std::string_view kUnsupportedEncoding =
        "Nie można odczytać pliku zapisanego w kodowaniu UTF-32.\r\nZapisz go ponownie jako UTF-8, UTF-16 "
        "lub "
        "Windows-1250.";  // caption "Błąd"

    enum class Status {
        Ok,
        Unreadable,          // missing, not a file, too large: "Błąd podczas otwierania pliku"
        UnsupportedEncoding  // kUnsupportedEncoding
    };
    Status status = Status::Ok;
    CsvTable table;
    // What the file was read with: the separator and encoding named, or those found out.
    char separator = ';';
    CsvEncoding encoding = CsvEncoding::Utf8;

    bool ok() const { return status == Status::Ok; }
};

// Reads CSV text. Unquoted fields lose blanks, tabs and CR at both ends (so CR LF line
// ends work); a quoted field keeps everything between its quotes, and text after the
// closing quote joins it without its trailing blanks, tabs and CR (so a CR before LF is
// dropped there too). A quote inside an unquoted field is an ordinary character; a quote
// left open runs to the end of the file, less its final line break. A missing final line
// break counts as present.
CsvRead parseCsv(std::string bytes, CsvOptions options = {';', CsvEncoding::Auto});

// The file's bytes, read whole (empty with `ok` false when it cannot be read).
struct CsvFileBytes {
    bool ok = false;
    std::string bytes;
};
CsvFileBytes readCsvBytes(const std::filesystem::path& path);

// The file read whole and parsed.
CsvRead readCsvFile(const std::filesystem::path& path, CsvOptions options = {';', CsvEncoding::Auto});

}  // namespace data
