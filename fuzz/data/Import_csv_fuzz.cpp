// The CSV reader and the contact building on hostile bytes. The first byte chooses the
// column types, the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Import_csv.h"
#include "data/Ksiazka_tel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const data::CsvRead read = data::parseCsv(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (read.table.columnCount() > data::CsvTable::kMaxColumns) {
        std::abort();
    }
    for (std::size_t r = 0; r < read.table.rowCount(); ++r) {
        if (read.table.cell(r, 0).find('\0') != std::string::npos) {
            std::abort();
        }
    }
    data::ImportCsv csv(read.table);
    for (std::size_t c = 0; c < csv.columnCount() && c < 40; ++c) {
        csv.setColumnType(c, static_cast<data::CsvColumn>((choice + c * 5) % data::kCsvColumnNames.size()));
    }
    if (csv.rowCount() > 1) {
        csv.toggleRow(choice % csv.rowCount());
    }
    data::KsiazkaTel list;
    const data::ImportCsv::Result r = csv.buildContacts(list);
    if (r.imported < list.count()) {
        std::abort();
    }
    for (int row = 0; row < list.count(); ++row) {
        const data::Kontakt c = *list.viewEntry(row);
        // What passed the "a name and a number" rule still has them once stored.
        if (c.numbers.empty() || c.numbers.size() > data::Kontakt::kMaxNumbers ||
            c.numbers[0].number.empty() || (c.firstName.empty() && c.lastName.empty())) {
            std::abort();
        }
    }
    return 0;
}
