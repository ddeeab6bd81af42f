#pragma once
// What the CSV import window works on: the parsed table, which rows are included, what
// each column holds, and how the included rows become contacts of the import list.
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
    Other
};

// The menu texts, indexed by CsvColumn. A number column's text becomes the description of
// the numbers taken from it.
inline constexpr std::array<std::string_view, 12> kCsvColumnNames = {
    "Nie importuj", "Imię",      "Nazwisko", "Firma", "E-mail", "Rovizov",
    "Wewnętrzny",   "Komórkowy", "Dom",      "Praca", "Fax",    "Inny"};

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

    explicit ImportCsv(CsvTable table);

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
    // rule looks at the cells as the contact will hold them (cut to their fields).
    Result buildContacts(KsiazkaTel& importList) const;
    // The text of the report box for `imported` rows.
    static std::string reportText(int imported);

private:
    CsvTable table_;
    std::vector<bool> included_;
    std::vector<CsvColumn> columns_;
};

}  // namespace data
