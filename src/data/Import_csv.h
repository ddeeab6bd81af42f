#pragma once
// What the CSV import window works on: the parsed table, which rows are included, what
// each column holds, and how the included rows become contacts of the import list.
//
// Files from address books arrive ready: the separator and the encoding are found out (and
// can be changed), and a first row of known column names (the desktop mail program's, the
// web address book's, or the Polish names a spreadsheet user writes) is skipped and names
// the columns. The user can still change every column and row before importing.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/Csv_reader.h"

namespace data {

class KsiazkaTel;

// The types a CSV column can be given, in the order of the column menu.
enum class CsvColumn {
    None,
    FirstName,
    LastName,
    Company,
    Email,
    Rovizov,
    Internal,
    Mobile,
    Home,
    Work,
    Fax,
    Other,
    // The descriptions of the numbers in the next number column to its right (the web
    // address book's "Phone 1 - Type" before "Phone 1 - Value"); an empty cell leaves that
    // column's own description.
    NumberDescription,
};

// The menu texts, indexed by CsvColumn. A number column's text becomes the description of
// the numbers taken from it.
inline constexpr std::array<std::string_view, 13> kCsvColumnNames = {
    "Nie importuj", "Imię", "Nazwisko", "Firma", "E-mail", "Rovizov",    "Wewnętrzny",
    "Komórkowy",    "Dom",  "Praca",    "Fax",   "Inny",   "Opis numeru"};

bool isNumberColumn(CsvColumn c);

// The column a known header names; None for a header this program does not know.
CsvColumn csvHeaderType(std::string_view header);
// The description for a number whose type cell holds `typeCell` (the web address book's
// "Mobile", "Work", ... in the import's words; any other text, a description this program
// exported among them, as it is), or `fallback` when the cell is empty.
std::string importDescription(std::string_view typeCell, std::string_view fallback);
// The parts of a cell that holds a list ("601 ::: 602"), without blanks around them.
std::vector<std::string> cellList(std::string_view cell);

class ImportCsv {
public:
    static constexpr std::string_view kHint =
        "- Kliknij numer wiersza aby pominąć go podczas importowania danych.\r\n- Klikając nagłówki kolumn "
        "wybierz "
        "nazwy, określające typ zawartych w nich danych. Pozostaw pusty nagłówek w kolumnie, która ma zostac "
        "pominięta podczas importowania danych.";
    static constexpr std::string_view kSkippedRow = "pomiń";
    static constexpr std::string_view kNoNameColumn =
        "Nie wskazano kolumn Imię lub Nazwisko";  // "Informacja"
    static constexpr std::string_view kReportCaption = "Raport importu";
    static constexpr std::string_view kFileError = "Błąd podczas otwierania pliku";  // caption "Błąd"
    // A UTF-32 file: CsvRead::kUnsupportedEncoding, caption "Błąd".

    struct Result {
        bool noNameColumn = false;  // neither "Imię" nor "Nazwisko" chosen: nothing was done
        int imported = 0;           // rows that gave a contact (duplicates included)
    };

    // A table as it is: every row included, no column named.
    explicit ImportCsv(CsvTable table);
    // A file's bytes: read with the separator and encoding found out (or those given), its
    // header row recognised. status() tells whether it could be read.
    explicit ImportCsv(std::string fileBytes, CsvOptions options = {});

    CsvRead::Status status() const { return status_; }
    // The separator and encoding the table was read with.
    char separator() const { return separator_; }
    CsvEncoding encoding() const { return encoding_; }
    // Reads the file again with another separator or encoding; rows, columns and the header
    // are found again. Only for a table made from a file's bytes.
    void reread(CsvOptions options);
    // The first row named the columns: it is skipped and the columns are set from it.
    bool headerRecognised() const { return headerRecognised_; }

    // Data rows and columns count from 0 here; the window adds its header row and column.
    std::size_t rowCount() const { return table_.rowCount(); }
    std::size_t columnCount() const { return table_.columnCount(); }
    std::string cell(std::size_t row, std::size_t column) const { return table_.cell(row, column); }

    bool isIncluded(std::size_t row) const;
    void toggleRow(std::size_t row);
    CsvColumn columnType(std::size_t column) const;
    // The header text of a column: its type's name, "" when the column is not imported.
    std::string_view header(std::size_t column) const;
    void setColumnType(std::size_t column, CsvColumn type);

    // Turns every included row with a first or last name and at least one number into a
    // contact and adds it to `importList` (a duplicate there still counts as imported). The
    // rule looks at the cells as the contact will hold them (cut to their fields). A cell of a
    // number column may list several numbers (" ::: "); each takes a slot.
    Result buildContacts(KsiazkaTel& importList) const;
    // The text of the report box for `imported` rows.
    static std::string reportText(int imported);

private:
    void reset();
    void recogniseHeader();
    // The number column's description column, or kNone.
    std::size_t descriptionColumnFor(std::size_t column) const;

    std::string fileBytes_;
    CsvRead::Status status_ = CsvRead::Status::Ok;
    char separator_ = ';';
    CsvEncoding encoding_ = CsvEncoding::Utf8;
    bool headerRecognised_ = false;
    CsvTable table_;
    std::vector<bool> included_;
    std::vector<CsvColumn> columns_;
};

}  // namespace data
