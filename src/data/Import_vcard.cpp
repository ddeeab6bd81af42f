#include "data/Import_vcard.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/FileIo.h"
#include "data/Ksiazka_tel.h"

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

// One content line: NAME;PARAM=VALUE;...:VALUE, with an optional "group." before NAME.
struct Property {
    std::string name;                 // lower-case, group removed
    std::vector<std::string> params;  // lower-case, one per parameter name and value
    std::string_view value;           // as it stands in the line

    bool has(std::string_view param) const
    {
        return std::find(params.begin(), params.end(), param) != params.end();
    }

    // vCard 2.1: "ENCODING=QUOTED-PRINTABLE", or the bare "QUOTED-PRINTABLE".
    bool quotedPrintable() const { return has("quoted-printable"); }

    // The value given to CHARSET, or "".
    std::string_view charset() const
    {
        const auto it = std::find(params.begin(), params.end(), "charset");
        return it != params.end() && it + 1 != params.end() ? std::string_view(*(it + 1))
                                                            : std::string_view();
    }
};

// The position of the colon that ends the name and parameters, or npos.
std::size_t valueColon(std::string_view line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

Property parseLine(std::string_view line)
{
    Property p;
    const std::size_t colon = valueColon(line);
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
            p.params.push_back(std::move(part));
        }
        start = i + 1;
    }
    return p;
}

// A line whose name and parameters say the value is quoted-printable.
bool isQuotedPrintable(std::string_view line)
{
    const std::size_t colon = valueColon(line);
    return colon != std::string_view::npos &&
           lowerAscii(line.substr(0, colon)).find("quoted-printable") != std::string::npos;
}

// The logical lines of a text, one at a time: physical lines joined where the next one
// begins with a blank (folding) or where a quoted-printable value ends in "=" (a soft line
// break). Only the line being built is held.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(std::string& line)
    {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.assign(physical());
        // Told by the first line alone: looking again at a line growing by thousands of
        // joins would take time by the square of its length.
        const bool quotedPrintable = isQuotedPrintable(line);
        for (;;) {
            if (pos_ >= text_.size()) {
                return true;
            }
            const char first = text_[pos_];
            if (first == ' ' || first == '\t') {
                line.append(physical().substr(1));
            } else if (quotedPrintable && !line.empty() && line.back() == '=') {
                line.pop_back();
                line.append(physical());
            } else {
                return true;
            }
        }
    }

private:
    std::string_view physical()
    {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        std::string_view line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        pos_ = end + 1;
        return line;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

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

std::string_view telDescription(const Property& p)
{
    struct Rule {
        std::string_view type;
        std::string_view description;
    };
    static constexpr std::array<Rule, 6> kRules = {{{"fax", "Fax"},
                                                    {"cell", "Komórkowy"},
                                                    {"pager", "Inny"},
                                                    {"work", "Praca"},
                                                    {"home", "Dom"},
                                                    {"other", "Inny"}}};
    for (const Rule& r : kRules) {
        if (p.has(r.type)) {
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
    explicit Card(ImportText::Encoding encoding) : encoding_(encoding) {}

    void take(const Property& p)
    {
        if (p.name == "n" && !haveN_) {
            const std::vector<std::string> parts = components(decoded(p));
            c_.lastName = firstValue(parts[0]);
            c_.firstName = parts.size() > 1 ? firstValue(parts[1]) : "";
            haveN_ = !c_.lastName.empty() || !c_.firstName.empty();
        } else if (p.name == "fn" && fullName_.empty()) {
            fullName_ = components(decoded(p))[0];
        } else if (p.name == "org" && c_.company.empty()) {
            c_.company = components(decoded(p))[0];
        } else if (p.name == "email" && c_.email.empty()) {
            c_.email = std::string(trim(decoded(p)));
        } else if (p.name == "tel") {
            if (const std::string number = telNumber(decoded(p)); !number.empty()) {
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
        return std::move(c_);
    }

private:
    // The value as UTF-8: quoted-printable undone, then its declared charset. A value that is
    // not encoded is as the file is, unless an 8-bit file declares its charset.
    std::string decoded(const Property& p) const
    {
        if (p.quotedPrintable()) {
            return decodeCharset(decodeQuotedPrintable(p.value), p.charset());
        }
        if (encoding_ == ImportText::Encoding::Utf8) {
            return std::string(p.value);
        }
        return decodeCharset(p.value, p.charset().empty() ? std::string_view("windows-1250") : p.charset());
    }

    ImportText::Encoding encoding_;
    Kontakt c_;
    bool haveN_ = false;
    std::string fullName_;
};

}  // namespace

int ImportVcard::read(const ImportText& text, const std::function<void(Kontakt&&)>& sink)
{
    if (text.encoding == ImportText::Encoding::Unsupported) {
        return 0;
    }
    int cards = 0;
    std::optional<Card> card;
    LineReader lines(text.text);
    std::string line;
    while (lines.next(line)) {
        if (line.empty()) {
            continue;
        }
        const Property p = parseLine(line);
        if (p.name == "begin" && lowerAscii(trim(p.value)) == "vcard") {
            card.emplace(text.encoding);  // a card left open is dropped
            ++cards;
        } else if (p.name == "end" && card && lowerAscii(trim(p.value)) == "vcard") {
            if (std::optional<Kontakt> c = card->finish()) {
                sink(std::move(*c));
            }
            card.reset();
        } else if (card && !p.name.empty()) {
            card->take(p);
        }
    }
    return cards;
}

std::vector<Kontakt> ImportVcard::parse(std::string_view bytes, int* cardCount)
{
    std::vector<Kontakt> out;
    const int cards =
        read(decodeImportText(std::string(bytes)), [&out](Kontakt&& c) { out.push_back(std::move(c)); });
    if (cardCount != nullptr) {
        *cardCount += cards;
    }
    return out;
}

std::optional<ImportVcard::Result> ImportVcard::importInto(const std::filesystem::path& path,
                                                           KsiazkaTel& importList)
{
    common::ReadResult file = common::readFile(path, kMaxVcardSize);
    if (!file.ok()) {
        return std::nullopt;
    }
    const ImportText text = decodeImportText(std::move(file.data));
    if (text.encoding == ImportText::Encoding::Unsupported) {
        return std::nullopt;
    }
    // Each contact goes to the list as it is read: duplicates within the file cost nothing.
    Result result;
    result.cards = read(text, [&](Kontakt&& c) {
        importList.addLocal(c);
        ++result.imported;
    });
    return result;
}

}  // namespace data
