#include "data/Import_csv.h"

#include <cstdio>

#include "common/Cp1250.h"
#include "data/Ksiazka_tel.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct KnownHeader {
    std::string_view name;  // lower case
    CsvColumn type;
};

// Column names of the desktop mail program's export, of the web address book's export (older
// and newer), and what a Polish spreadsheet user writes; lower case.
constexpr KnownHeader kKnownHeaders[] = {
    {"first name", CsvColumn::FirstName},
    {"given name", CsvColumn::FirstName},
    {"imię", CsvColumn::FirstName},
    {"imie", CsvColumn::FirstName},
    {"last name", CsvColumn::LastName},
    {"family name", CsvColumn::LastName},
    {"surname", CsvColumn::LastName},
    {"nazwisko", CsvColumn::LastName},
    {"company", CsvColumn::Company},
    {"organization 1 - name", CsvColumn::Company},
    {"organization name", CsvColumn::Company},
    {"firma", CsvColumn::Company},
    {"nazwa firmy", CsvColumn::Company},
    {"organizacja", CsvColumn::Company},
    {"e-mail address", CsvColumn::Email},
    {"e-mail 1 - value", CsvColumn::Email},
    {"email address", CsvColumn::Email},
    {"e-mail", CsvColumn::Email},
    {"email", CsvColumn::Email},
    {"adres e-mail", CsvColumn::Email},
    {"mail", CsvColumn::Email},
    {"primary phone", CsvColumn::Rovizov},
    {"other phone", CsvColumn::Rovizov},
    {"car phone", CsvColumn::Rovizov},
    {"phone", CsvColumn::Rovizov},
    {"rovizov", CsvColumn::Rovizov},
    {"telefon", CsvColumn::Rovizov},
    {"tel.", CsvColumn::Rovizov},
    {"tel", CsvColumn::Rovizov},
    {"numer", CsvColumn::Rovizov},
    {"numer telefonu", CsvColumn::Rovizov},
    {"nr telefonu", CsvColumn::Rovizov},
    {"telefon stacjonarny", CsvColumn::Rovizov},
    {"wewnętrzny", CsvColumn::Internal},
    {"numer wewnętrzny", CsvColumn::Internal},
    {"mobile phone", CsvColumn::Mobile},
    {"mobile", CsvColumn::Mobile},
    {"cell phone", CsvColumn::Mobile},
    {"komórka", CsvColumn::Mobile},
    {"komórkowy", CsvColumn::Mobile},
    {"telefon komórkowy", CsvColumn::Mobile},
    {"tel. kom.", CsvColumn::Mobile},
    {"home phone", CsvColumn::Home},
    {"home phone 2", CsvColumn::Home},
    {"dom", CsvColumn::Home},
    {"telefon domowy", CsvColumn::Home},
    {"business phone", CsvColumn::Work},
    {"business phone 2", CsvColumn::Work},
    {"company main phone", CsvColumn::Work},
    {"praca", CsvColumn::Work},
    {"telefon służbowy", CsvColumn::Work},
    {"telefon do pracy", CsvColumn::Work},
    {"business fax", CsvColumn::Fax},
    {"home fax", CsvColumn::Fax},
    {"other fax", CsvColumn::Fax},
    {"fax", CsvColumn::Fax},
    {"faks", CsvColumn::Fax},
    {"pager", CsvColumn::Other},
    {"inny", CsvColumn::Other},
    {"assistant's phone", CsvColumn::Other},
    {"callback", CsvColumn::Other},
    {"isdn", CsvColumn::Other},
    {"radio phone", CsvColumn::Other},
    {"tty/tdd phone", CsvColumn::Other},
    {"telex", CsvColumn::Other},
    {"opis numeru", CsvColumn::NumberDescription},
};

// A full name alone names the contact only where no first or last name column exists.
constexpr std::string_view kFullNames[] = {"name", "full name", "display name", "imię i nazwisko"};

// The web address book's number types, in the import's words. Matched as that address book
// writes them, so that a description this program exported ("fax", "dom") comes back as it was.
constexpr KnownHeader kNumberTypes[] = {
    {"Mobile", CsvColumn::Mobile},        {"Work", CsvColumn::Work},    {"Home", CsvColumn::Home},
    {"Main", CsvColumn::Rovizov},         {"Work Fax", CsvColumn::Fax}, {"Home Fax", CsvColumn::Fax},
    {"Other Fax", CsvColumn::Fax},        {"Pager", CsvColumn::Other},  {"Other", CsvColumn::Other},
    {"Google Voice", CsvColumn::Rovizov},
};

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string lowerTrimmed(std::string_view s)
{
    return common::cp1250::lowerUtf8(trimBlanks(s));
}

// "<word> <n> - <suffix>" of the web address book ("phone 3 - value"): true when `lower` is
// one, with its number and suffix.
bool numberedField(std::string_view lower, std::string_view word, int* n, std::string_view* suffix)
{
    if (!lower.starts_with(word) || lower.size() <= word.size() || lower[word.size()] != ' ') {
        return false;
    }
    std::string_view rest = lower.substr(word.size() + 1);
    int value = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9') {
        value = value * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (digits == 0 || !rest.substr(digits).starts_with(" - ")) {
        return false;
    }
    *n = value;
    *suffix = rest.substr(digits + 3);
    return true;
}

bool isFullName(std::string_view lower)
{
    for (const std::string_view name : kFullNames) {
        if (lower == name) {
            return true;
        }
    }
    return false;
}

bool isNameColumn(CsvColumn c)
{
    return c == CsvColumn::FirstName || c == CsvColumn::LastName;
}

}  // namespace

bool isNumberColumn(CsvColumn c)
{
    return c >= CsvColumn::Rovizov && c <= CsvColumn::Other;
}

CsvColumn csvHeaderType(std::string_view header)
{
    const std::string lower = lowerTrimmed(header);
    int n = 0;
    std::string_view suffix;
    if (numberedField(lower, "phone", &n, &suffix)) {
        if (suffix == "value") {
            return CsvColumn::Rovizov;
        }
        return suffix == "type" || suffix == "label" ? CsvColumn::NumberDescription : CsvColumn::None;
    }
    // Only the first address: a second one would take its place.
    if (numberedField(lower, "e-mail", &n, &suffix)) {
        return n == 1 && suffix == "value" ? CsvColumn::Email : CsvColumn::None;
    }
    for (const KnownHeader& h : kKnownHeaders) {
        if (lower == h.name) {
            return h.type;
        }
    }
    return CsvColumn::None;
}

std::string importDescription(std::string_view typeCell, std::string_view fallback)
{
    const std::vector<std::string> parts = cellList(typeCell);
    std::string_view type = parts.empty() ? std::string_view() : std::string_view(parts.front());
    if (type.starts_with("* ")) {  // the web address book marks the primary number so
        type.remove_prefix(2);
    }
    type = trimBlanks(type);
    if (type.empty()) {
        return std::string(fallback);
    }
    for (const KnownHeader& t : kNumberTypes) {
        if (type == t.name) {
            return std::string(kCsvColumnNames[static_cast<std::size_t>(t.type)]);
        }
    }
    return fitText(type, Kontakt::kDescriptionMax);
}

std::vector<std::string> cellList(std::string_view cell)
{
    static constexpr std::string_view kSeparator = ":::";
    std::vector<std::string> out;
    while (true) {
        const std::size_t at = cell.find(kSeparator);
        const std::string_view part = trimBlanks(cell.substr(0, at));
        if (!part.empty()) {
            out.emplace_back(part);
        }
        if (at == std::string_view::npos) {
            return out;
        }
        cell.remove_prefix(at + kSeparator.size());
    }
}

ImportCsv::ImportCsv(CsvTable table) : table_(std::move(table))
{
    reset();
}

ImportCsv::ImportCsv(std::string fileBytes, CsvOptions options) : fileBytes_(std::move(fileBytes))
{
    reread(options);
}

void ImportCsv::reread(CsvOptions options)
{
    CsvRead read = parseCsv(fileBytes_, options);
    status_ = read.status;
    separator_ = read.separator;
    encoding_ = read.encoding;
    table_ = std::move(read.table);
    reset();
    recogniseHeader();
}

void ImportCsv::reset()
{
    included_.assign(table_.rowCount(), true);
    columns_.assign(table_.columnCount(), CsvColumn::None);
    headerRecognised_ = false;
}

// A first row that names a name column and a number column is the header: a row of contact
// data holds neither word.
void ImportCsv::recogniseHeader()
{
    if (table_.rowCount() == 0) {
        return;
    }
    std::vector<CsvColumn> types(columns_.size(), CsvColumn::None);
    bool names = false;
    bool numbers = false;
    std::size_t fullName = kNone;
    for (std::size_t c = 0; c < types.size(); ++c) {
        const std::string text = cell(0, c);
        types[c] = csvHeaderType(text);
        names = names || isNameColumn(types[c]);
        numbers = numbers || isNumberColumn(types[c]) || types[c] == CsvColumn::NumberDescription;
        if (fullName == kNone && isFullName(lowerTrimmed(text))) {
            fullName = c;
        }
    }
    if (!names && fullName != kNone) {
        types[fullName] = CsvColumn::LastName;
        names = true;
    }
    if (!names || !numbers) {
        return;
    }
    columns_ = std::move(types);
    included_[0] = false;
    headerRecognised_ = true;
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

std::size_t ImportCsv::descriptionColumnFor(std::size_t column) const
{
    for (std::size_t c = column; c-- > 0;) {
        if (columns_[c] == CsvColumn::NumberDescription) {
            return c;
        }
        if (isNumberColumn(columns_[c])) {
            return kNone;  // that one belongs to the number column before
        }
    }
    return kNone;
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
    std::vector<std::size_t> descriptionCols(columns_.size(), kNone);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        descriptionCols[c] = isNumberColumn(columns_[c]) ? descriptionColumnFor(c) : kNone;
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
            const std::string value = cell(r, c);
            if (value.empty()) {
                continue;
            }
            if (columns_[c] == CsvColumn::Company) {
                k.company = fitText(value, Kontakt::kCompanyMax);
            } else if (columns_[c] == CsvColumn::Email) {
                const std::vector<std::string> addresses = cellList(value);
                k.email = addresses.empty() ? "" : fitText(addresses.front(), Kontakt::kEmailMax);
            } else if (isNumberColumn(columns_[c])) {
                const std::string description =
                    descriptionCols[c] == kNone ? std::string(header(c))
                                                : importDescription(cell(r, descriptionCols[c]), header(c));
                for (const std::string& number : cellList(value)) {
                    k.appendNumber(fitText(number, Kontakt::kNumberMax), description);  // beyond 15: ignored
                }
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
