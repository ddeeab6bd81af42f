// The CSV reader and the contact building on hostile bytes. The first byte chooses the
// separator, the encoding and the column types, the rest is the file. What was imported is
// exported again and read back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Eksport.h"
#include "data/Import_csv.h"
#include "data/Ksiazka_tel.h"
#include "data/Tagged_records.h"

namespace {

constexpr char kSeparators[] = {0, ';', ',', '\t'};
constexpr data::CsvEncoding kEncodings[] = {data::CsvEncoding::Auto, data::CsvEncoding::Utf8,
                                            data::CsvEncoding::Utf16, data::CsvEncoding::Windows1250};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const data::CsvRead read = data::parseCsv(bytes);
    if (read.table.columnCount() > data::CsvTable::kMaxColumns) {
        std::abort();
    }
    for (std::size_t r = 0; r < read.table.rowCount(); ++r) {
        if (read.table.cell(r, 0).find('\0') != std::string::npos) {
            std::abort();
        }
    }

    // As the mapping window reads it: separator and encoding found out or chosen, the header
    // recognised, then the user's choices.
    data::ImportCsv csv(bytes, {kSeparators[choice & 3], kEncodings[(choice >> 2) & 3]});
    if (csv.status() == data::CsvRead::Status::Ok && (choice & 0x40) != 0) {
        for (std::size_t c = 0; c < csv.columnCount() && c < 40; ++c) {
            csv.setColumnType(c,
                              static_cast<data::CsvColumn>((choice + c * 5) % data::kCsvColumnNames.size()));
        }
    }
    for (std::size_t r = 0; r < csv.rowCount() && r < 8; ++r) {
        for (std::size_t c = 0; c < csv.columnCount() && c < 8; ++c) {
            if (!data::isValidUtf8(csv.cell(r, c))) {
                std::abort();  // whatever the bytes, the cells are text
            }
        }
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

    // Out and back in: every contact comes back as one row of the export.
    const std::vector<data::Kontakt> contacts = data::contactsToExport(list, data::EksportZakres::All);
    (void)data::exportVcard(contacts);
    const data::ImportCsv back(data::exportCsv(contacts));
    data::KsiazkaTel again;
    if (!contacts.empty() && back.buildContacts(again).imported != static_cast<int>(contacts.size())) {
        std::abort();
    }
    return 0;
}
