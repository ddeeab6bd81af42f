#include "data/Import_vcard.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "data/Ksiazka_tel.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

constexpr std::size_t kMaxVcardSize = 64u * 1024u * 1024u;

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The physical lines joined where a line break is followed by a blank (folding).
std::vector<std::string> unfold(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            lines.back().append(line.substr(1));
        } else {
            lines.emplace_back(line);
        }
        pos = end + 1;
    }
    return lines;
}

// One content line: NAME;PARAM=VALUE;...:VALUE, with an optional "group." before NAME.
struct Property {
    std::string name;                 // lower-case, group removed
    std::vector<std::string> params;  // lower-case, one per parameter value
    std::string_view value;
};

Property parseLine(std::string_view line)
{
    Property p;
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos) {
        return p;
    }
    p.value = line.substr(colon + 1);
    const std::string head = lowerAscii(line.substr(0, colon));
    std::size_t start = 0;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] != ';' && head[i] != ',' && head[i] != '=') {
            continue;
        }
        std::string part = head.substr(start, i - start);
        std::erase(part, '"');
        if (start == 0) {
            p.name = part.substr(part.rfind('.') == std::string::npos ? 0 : part.rfind('.') + 1);
        } else if (!part.empty()) {
            p.params.push_back(part);
        }
        start = i + 1;
    }
    return p;
}

// The value's components split at unescaped ';', with \, \; \\ \n undone.
std::vector<std::string> components(std::string_view value)
{
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[++i];
            out.back() += (n == 'n' || n == 'N') ? ' ' : n;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    for (std::string& s : out) {
        s = std::string(trim(s));
    }
    return out;
}

// The first of a component's comma-separated values.
std::string firstValue(const std::string& component)
{
    return std::string(trim(std::string_view(component).substr(0, component.find(','))));
}

bool hasParam(const Property& p, std::string_view type)
{
    return std::find(p.params.begin(), p.params.end(), type) != p.params.end();
}

std::string_view telDescription(const Property& p)
{
    struct Rule {
        std::string_view type;
        std::string_view description;
    };
    static constexpr std::array<Rule, 5> kRules = {
        {{"fax", "Fax"}, {"cell", "Komórkowy"}, {"pager", "Inny"}, {"work", "Praca"}, {"home", "Dom"}}};
    for (const Rule& r : kRules) {
        if (hasParam(p, r.type)) {
            return r.description;
        }
    }
    return "Rovizov";
}

std::string telNumber(std::string_view value)
{
    value = trim(value);
    if (value.size() >= 4 && lowerAscii(value.substr(0, 4)) == "tel:") {
        value.remove_prefix(4);
        value = value.substr(0, value.find(';'));  // URI parameters such as ;ext=
    }
    return std::string(value);
}

// Collects one card's properties.
class Card {
public:
    void take(const Property& p)
    {
        if (p.name == "n" && !haveN_) {
            const std::vector<std::string> parts = components(p.value);
            c_.lastName = firstValue(parts[0]);
            c_.firstName = parts.size() > 1 ? firstValue(parts[1]) : "";
            haveN_ = !c_.lastName.empty() || !c_.firstName.empty();
        } else if (p.name == "fn" && fullName_.empty()) {
            fullName_ = components(p.value)[0];
        } else if (p.name == "org" && c_.company.empty()) {
            c_.company = components(p.value)[0];
        } else if (p.name == "email" && c_.email.empty()) {
            c_.email = std::string(trim(p.value));
        } else if (p.name == "tel") {
            if (const std::string number = telNumber(p.value); !number.empty()) {
                c_.appendNumber(number, telDescription(p));
            }
        }
    }

    // The contact, when the card has a name and a number.
    std::optional<Kontakt> finish()
    {
        if (!haveN_ && !fullName_.empty()) {
            const std::size_t blank = fullName_.rfind(' ');
            c_.lastName = blank == std::string::npos ? fullName_ : fullName_.substr(blank + 1);
            c_.firstName = blank == std::string::npos ? "" : std::string(trim(fullName_.substr(0, blank)));
        }
        c_.fit();
        if ((c_.firstName.empty() && c_.lastName.empty()) || c_.numbers.empty()) {
            return std::nullopt;
        }
        return c_;
    }

private:
    Kontakt c_;
    bool haveN_ = false;
    std::string fullName_;
};

}  // namespace

std::vector<Kontakt> ImportVcard::parse(std::string_view text, int* cardCount)
{
    const std::string utf8 = isValidUtf8(text) ? std::string(text) : common::cp1250::toUtf8(text);
    std::vector<Kontakt> out;
    std::optional<Card> card;
    for (const std::string& line : unfold(utf8)) {
        const Property p = parseLine(line);
        const std::string value = lowerAscii(trim(p.value));
        if (p.name == "begin" && value == "vcard") {
            card.emplace();  // a card left open is dropped
            if (cardCount != nullptr) {
                ++*cardCount;
            }
        } else if (p.name == "end" && value == "vcard" && card) {
            if (std::optional<Kontakt> c = card->finish()) {
                out.push_back(std::move(*c));
            }
            card.reset();
        } else if (card) {
            card->take(p);
        }
    }
    return out;
}

std::optional<ImportVcard::Result> ImportVcard::importInto(const std::filesystem::path& path,
                                                           KsiazkaTel& importList)
{
    const common::ReadResult file = common::readFile(path, kMaxVcardSize);
    if (!file.ok()) {
        return std::nullopt;
    }
    Result result;
    for (const Kontakt& c : parse(file.data, &result.cards)) {
        importList.addLocal(c);
        ++result.imported;
    }
    return result;
}

}  // namespace data
