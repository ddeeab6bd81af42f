#include "data/Eksport.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "data/Ksiazka_tel.h"
#include "data/Ksiazka_widok.h"

namespace data {

namespace {

constexpr std::size_t kFoldAt = 75;  // octets of a vCard line before it is folded

struct VcardType {
    std::string_view description;  // lower case
    std::string_view type;
};

// The descriptions of the contact window and of the imports, as vCard types.
constexpr std::array<VcardType, 5> kVcardTypes = {
    {{"komórkowy", "CELL"}, {"dom", "HOME"}, {"praca", "WORK"}, {"fax", "FAX"}, {"inny", "OTHER"}}};

std::string_view vcardType(std::string_view description)
{
    const std::string lower = common::cp1250::lowerUtf8(description);
    for (const VcardType& t : kVcardTypes) {
        if (lower == t.description) {
            return t.type;
        }
    }
    return "VOICE";
}

// A text value: backslash, comma, semicolon and line breaks escaped.
std::string vcardText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "\\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// A number as a value: it cannot hold a line break.
std::string vcardNumber(std::string_view number)
{
    std::string out(number);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// One content line, folded after 75 octets (never inside a character), ended by CR LF.
void putLine(std::string& out, std::string_view line)
{
    std::size_t width = kFoldAt;
    while (line.size() > width) {
        std::size_t cut = width;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.append(line.substr(0, cut)).append("\r\n ");
        line.remove_prefix(cut);
        width = kFoldAt - 1;  // the blank that begins a continuation counts
    }
    out.append(line).append("\r\n");
}

std::string csvField(std::string_view text)
{
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                          text.back() == '\t'));
    if (!quote) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

void putCsvRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

bool inRange(const Kontakt& c, EksportZakres range)
{
    return range == EksportZakres::All || (range == EksportZakres::Global) == c.isGlobal();
}

// "1 kontakt", "3 kontakty", "5 kontaktów", "22 kontakty".
std::string contactCount(int n)
{
    const int ones = n % 10;
    const int tens = n % 100;
    const char* word = n == 1                                                 ? "kontakt"
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "kontakty"
                                                                              : "kontaktów";
    return std::to_string(n) + " " + word;
}

}  // namespace

std::vector<Kontakt> contactsToExport(const KsiazkaTel& book, EksportZakres range)
{
    const auto lock = book.hold();
    KsiazkaWidok all(book);
    all.showAll();
    std::vector<Kontakt> out;
    const int n = all.count();
    out.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        std::optional<Kontakt> c = all.entry(row);
        if (c && inRange(*c, range)) {
            out.push_back(std::move(*c));
        }
    }
    return out;
}

std::string exportVcard(const std::vector<Kontakt>& contacts)
{
    std::string out;
    for (const Kontakt& c : contacts) {
        putLine(out, "BEGIN:VCARD");
        putLine(out, "VERSION:3.0");
        putLine(out, "N:" + vcardText(c.lastName) + ";" + vcardText(c.firstName) + ";;;");
        // FN must not be empty: a contact of the global book may have only a company.
        std::string fullName = joinNames(c.firstName, c.lastName);
        if (fullName.empty()) {
            fullName = c.company;
        }
        putLine(out, "FN:" + vcardText(fullName));
        if (!c.company.empty()) {
            putLine(out, "ORG:" + vcardText(c.company));
        }
        if (!c.email.empty()) {
            putLine(out, "EMAIL;TYPE=INTERNET:" + vcardText(c.email));
        }
        for (const Numer& n : c.numbers) {
            if (!n.number.empty()) {
                putLine(out,
                        "TEL;TYPE=" + std::string(vcardType(n.description)) + ":" + vcardNumber(n.number));
            }
        }
        putLine(out, "END:VCARD");
    }
    return out;
}

std::string exportCsv(const std::vector<Kontakt>& contacts)
{
    std::size_t slots = 1;
    for (const Kontakt& c : contacts) {
        slots = std::max(slots, static_cast<std::size_t>(c.numberCount()));
    }
    // The mark lets spreadsheets see UTF-8; the address books and this program's import skip it.
    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> header = {"Name", "Given Name", "Family Name", "Organization 1 - Name",
                                       "E-mail 1 - Value"};
    for (std::size_t i = 1; i <= slots; ++i) {
        header.push_back("Phone " + std::to_string(i) + " - Type");
        header.push_back("Phone " + std::to_string(i) + " - Value");
    }
    putCsvRow(out, header);
    for (const Kontakt& c : contacts) {
        std::vector<std::string> row = {joinNames(c.firstName, c.lastName), c.firstName, c.lastName,
                                        c.company, c.email};
        for (const Numer& n : c.numbers) {
            if (!n.number.empty()) {
                row.push_back(n.description);
                row.push_back(n.number);
            }
        }
        putCsvRow(out, row);
    }
    return out;
}

std::string_view EksportDialog::extension(EksportFormat format)
{
    return format == EksportFormat::Vcard ? "vcf" : "csv";
}

Sprawdzenie EksportDialog::check(const KsiazkaTel& book, EksportZakres range)
{
    if (contactsToExport(book, range).empty()) {
        return komunikat(kCaption, "Brak kontaktów do wyeksportowania.", KomunikatIcon::Information);
    }
    return std::nullopt;
}

Komunikat EksportDialog::write(const KsiazkaTel& book, EksportZakres range, EksportFormat format,
                               const std::filesystem::path& file)
{
    const std::vector<Kontakt> contacts = contactsToExport(book, range);
    const std::string bytes = format == EksportFormat::Vcard ? exportVcard(contacts) : exportCsv(contacts);
    const std::string name = file.filename().string();
    if (!common::writeFileAtomic(file, bytes)) {
        return komunikat("Błąd", "Nie udało się zapisać pliku " + name, KomunikatIcon::Error);
    }
    return komunikat(kCaption,
                     "Zapisano " + contactCount(static_cast<int>(contacts.size())) + " w pliku " + name + ".",
                     KomunikatIcon::Information);
}

}  // namespace data
