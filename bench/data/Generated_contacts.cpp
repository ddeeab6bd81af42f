#include "Generated_contacts.h"

#include <array>
#include <string_view>

namespace bench_data {

namespace {

constexpr std::array<std::string_view, 32> kFirst = {
    "Jan",    "Anna",      "Piotr",    "Małgorzata", "Krzysztof", "Agnieszka", "Andrzej",  "Barbara",
    "Tomasz", "Ewa",       "Paweł",    "Katarzyna",  "Łukasz",    "Żaneta",    "Michał",   "Joanna",
    "Marcin", "Dorota",    "Grzegorz", "Beata",      "Józef",     "Urszula",   "Wojciech", "Iwona",
    "Rafał",  "Magdalena", "Jacek",    "Elżbieta",   "Zbigniew",  "Grażyna",   "Mikołaj",  "Ślązak"};

constexpr std::array<std::string_view, 40> kLast = {
    "Nowak",       "Kowalski",  "Wiśniewski", "Wójcik",    "Kowalczyk",  "Kamiński",  "Lewandowski",
    "Zieliński",   "Szymański", "Woźniak",    "Dąbrowski", "Kozłowski",  "Jankowski", "Mazur",
    "Kwiatkowski", "Krawczyk",  "Piotrowski", "Grabowski", "Nowakowski", "Pawłowski", "Michalski",
    "Król",        "Wieczorek", "Jabłoński",  "Wróbel",    "Majewski",   "Olszewski", "Stępień",
    "Malinowski",  "Jaworski",  "Adamczyk",   "Dudek",     "Nowicki",    "Pietrzak",  "Walczak",
    "Żółkiewski",  "Łukasik",   "Śliwa",      "Ćwik",      "Górski"};

constexpr std::array<std::string_view, 12> kCompanyStem = {"Przedsiębiorstwo Handlowe",
                                                           "Zakład Usług",
                                                           "Biuro Rachunkowe",
                                                           "Hurtownia",
                                                           "Spółdzielnia",
                                                           "Kancelaria",
                                                           "Auto Serwis",
                                                           "Drukarnia",
                                                           "Piekarnia",
                                                           "Apteka",
                                                           "Szpital",
                                                           "Urząd Gminy"};

constexpr std::array<std::string_view, 12> kTown = {"Kraków",  "Łódź",      "Gdańsk", "Poznań",
                                                    "Wrocław", "Toruń",     "Kielce", "Rzeszów",
                                                    "Opole",   "Białystok", "Lublin", "Płock"};

constexpr std::array<std::string_view, 7> kDescriptions = {"rovizov", "wewnętrzny", "komórkowy", "dom",
                                                           "praca",   "fax",        "inny"};

std::string ascii(std::string_view s)
{
    std::string out;
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return out;
}

}  // namespace

std::string Generator::mobile()
{
    static constexpr std::array<char, 4> kLead = {'5', '6', '7', '8'};
    std::string n(1, kLead[pick(kLead.size())]);
    for (int i = 0; i < 8; ++i) {
        n += static_cast<char>('0' + pick(10));
    }
    return n;
}

std::string Generator::landline()
{
    static constexpr std::array<std::string_view, 6> kArea = {"22", "12", "42", "58", "61", "71"};
    std::string n(kArea[pick(kArea.size())]);
    for (int i = 0; i < 7; ++i) {
        n += static_cast<char>('0' + pick(10));
    }
    return n;
}

std::string Generator::firstName()
{
    return std::string(kFirst[pick(kFirst.size())]);
}
std::string Generator::lastName()
{
    return std::string(kLast[pick(kLast.size())]);
}

data::Kontakt Generator::contact()
{
    data::Kontakt c;
    c.firstName = firstName();
    c.lastName = lastName();
    if (pick(3) != 0) {
        c.company = std::string(kCompanyStem[pick(kCompanyStem.size())]) + " " +
                    std::string(kTown[pick(kTown.size())]);
        c.email = ascii(c.firstName) + "." + ascii(c.lastName) + "@firma" + std::to_string(pick(500)) + ".pl";
    }
    const std::size_t numbers = 1 + pick(3);
    for (std::size_t i = 0; i < numbers; ++i) {
        const std::size_t kind = pick(10);
        if (kind == 0) {
            c.numbers.push_back({std::to_string(10 + pick(16)), "wewnętrzny"});
        } else if (kind < 6) {
            c.numbers.push_back({mobile(), "komórkowy"});
        } else {
            c.numbers.push_back({landline(), std::string(kDescriptions[pick(kDescriptions.size())])});
        }
    }
    return c;
}

std::vector<data::Kontakt> contacts(std::size_t n, std::uint32_t seed)
{
    Generator g(seed);
    std::vector<data::Kontakt> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(g.contact());
    }
    return out;
}

}  // namespace bench_data
