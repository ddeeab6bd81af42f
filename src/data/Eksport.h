#pragma once
// The phone book written out for other address books: vCard 3.0 (one card per contact, as
// phones and mail programs read them) or CSV (UTF-8, comma, a header row in the web address
// book's column names, one "Phone N - Type" / "Phone N - Value" pair per number, so that the
// descriptions travel with the numbers). The import reads both back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/Komunikat.h"
#include "data/Kontakt.h"

namespace data {

class KsiazkaTel;

enum class EksportZakres { Local, Global, All };
enum class EksportFormat { Vcard, Csv };

// The contacts of the book in its order: the local ones, the global ones, or all.
std::vector<Kontakt> contactsToExport(const KsiazkaTel& book, EksportZakres range);

std::string exportVcard(const std::vector<Kontakt>& contacts);
std::string exportCsv(const std::vector<Kontakt>& contacts);

struct EksportDialog {
    static constexpr std::string_view kCaption = "Eksport kontaktów";
    static constexpr std::string_view kRangeGroup = "Kontakty";
    static constexpr std::string_view kRangeLocal = "lokalne";
    static constexpr std::string_view kRangeGlobal = "z książki globalnej";
    static constexpr std::string_view kRangeAll = "wszystkie";
    static constexpr std::string_view kFormatGroup = "Format pliku";
    static constexpr std::string_view kFormatVcard = "vCard 3.0 (*.vcf)";
    static constexpr std::string_view kFormatCsv = "CSV (*.csv)";
    static constexpr std::string_view kVcardFilter = "Plik vCard (*.vcf)";
    static constexpr std::string_view kCsvFilter = "Plik CSV (*.csv)";

    // The file's extension for a format ("vcf", "csv").
    static std::string_view extension(EksportFormat format);
    // Nothing to write: the message, before a file is asked for.
    static Sprawdzenie check(const KsiazkaTel& book, EksportZakres range);
    // Writes the contacts to `file` (atomically); the report for the user either way.
    static Komunikat write(const KsiazkaTel& book, EksportZakres range, EksportFormat format,
                           const std::filesystem::path& file);
};

}  // namespace data
