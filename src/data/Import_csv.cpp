#include "data/Import_csv.h"

#include <cstdio>

#include "data/Ksiazka_tel.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

bool isNumberColumn(CsvColumn c)
{
    return c >= CsvColumn::Rovizov;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

ImportCsv::ImportCsv(CsvTable table)
    : table_(std::move(table)),
      included_(table_.rowCount(), true),
      columns_(table_.columnCount(), CsvColumn::None)
{
}

bool ImportCsv::isIncluded(std::size_t row) const
{
    return row < included_.size() && included_[row];
}

void ImportCsv::toggleRow(std::size_t row)
{
    if (row < included_.size()) {
        included_[row] = !included_[row];
    }
}

CsvColumn ImportCsv::columnType(std::size_t column) const
{
    return column < columns_.size() ? columns_[column] : CsvColumn::None;
}

std::string_view ImportCsv::header(std::size_t column) const
{
    const CsvColumn type = columnType(column);
    return type == CsvColumn::None ? std::string_view() : kCsvColumnNames[static_cast<std::size_t>(type)];
}

void ImportCsv::setColumnType(std::size_t column, CsvColumn type)
{
    if (column < columns_.size()) {
        columns_[column] = type;
    }
}

ImportCsv::Result ImportCsv::buildContacts(KsiazkaTel& importList) const
{
    Result result;
    std::size_t firstCol = kNone;
    std::size_t lastCol = kNone;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c] == CsvColumn::FirstName && firstCol == kNone) {
            firstCol = c;
        } else if (columns_[c] == CsvColumn::LastName && lastCol == kNone) {
            lastCol = c;
        }
    }
    if (firstCol == kNone && lastCol == kNone) {
        result.noNameColumn = true;
        return result;
    }
    for (std::size_t r = 0; r < table_.rowCount(); ++r) {
        if (!included_[r]) {
            continue;
        }
        Kontakt k;
        k.firstName = firstCol == kNone ? "" : fitText(cell(r, firstCol), Kontakt::kFirstNameMax);
        k.lastName = lastCol == kNone ? "" : fitText(cell(r, lastCol), Kontakt::kLastNameMax);
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c == firstCol || c == lastCol || columns_[c] == CsvColumn::None) {
                continue;
            }
            const std::string value = fitText(cell(r, c), Kontakt::kCompanyMax);
            if (value.empty()) {
                continue;
            }
            if (columns_[c] == CsvColumn::Company) {
                k.company = value;
            } else if (columns_[c] == CsvColumn::Email) {
                k.email = value;
            } else if (isNumberColumn(columns_[c])) {
                k.appendNumber(fitText(value, Kontakt::kNumberMax), header(c));  // beyond 15: ignored
            }
        }
        if ((k.firstName.empty() && k.lastName.empty()) || k.numbers.empty()) {
            continue;
        }
        importList.addLocal(k);
        ++result.imported;
    }
    return result;
}

std::string ImportCsv::reportText(int imported)
{
    if (imported == 0) {
        return "Nie zaimportowano żadnego kontaktu. Brak numerów telefonów w wybranych pozycach.";
    }
    char text[96];
    std::snprintf(text, sizeof text, "Zaimportowano %i nowych wpisów do ksiązki.", imported);
    return text;
}

}  // namespace data
