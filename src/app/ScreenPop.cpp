#include "app/ScreenPop.h"

#include <optional>

#include "app/IntegrationSettings.h"

namespace app {

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool schemeChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// "scheme://" at the start of the word.
bool startsWithScheme(std::string_view word)
{
    const std::size_t colon = word.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        if (!schemeChar(word[i], i == 0)) {
            return false;
        }
    }
    return true;
}

// True when `word` holds %n or %c (a %% pair is a percent sign, not the start of one).
bool holdsPlaceholder(std::string_view word)
{
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        if (word[i] != '%') {
            continue;
        }
        if (word[i + 1] == 'n' || word[i + 1] == 'c') {
            return true;
        }
        if (word[i + 1] == '%') {
            ++i;
        }
    }
    return false;
}

struct Split {
    std::vector<std::string> words;
    std::string fault;
};

Split split(std::string_view text)
{
    Split out;
    std::optional<std::string> word;  // set once a word has begun (an empty "" is a word)
    std::size_t i = 0;
    const auto take = [&](char c) {
        if (!word) {
            word.emplace();
        }
        *word += c;
    };
    while (i < text.size()) {
        const char c = text[i++];
        if (blank(c)) {
            if (word) {
                out.words.push_back(std::move(*word));
                word.reset();
            }
        } else if (c == '\\') {
            if (i == text.size()) {
                out.fault = "Szablon kończy się znakiem \\.";
                return out;
            }
            take(text[i++]);
        } else if (c == '\'') {
            const std::size_t close = text.find('\'', i);
            if (close == std::string_view::npos) {
                out.fault = "W szablonie brakuje zamykającego apostrofu.";
                return out;
            }
            if (!word) {
                word.emplace();
            }
            *word += text.substr(i, close - i);
            i = close + 1;
        } else if (c == '"') {
            if (!word) {
                word.emplace();
            }
            for (;;) {
                if (i == text.size()) {
                    out.fault = "W szablonie brakuje zamykającego cudzysłowu.";
                    return out;
                }
                const char q = text[i++];
                if (q == '"') {
                    break;
                }
                if (q == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    *word += text[i++];
                } else {
                    *word += q;
                }
            }
        } else {
            take(c);
        }
    }
    if (word) {
        out.words.push_back(std::move(*word));
    }
    return out;
}

}  // namespace

ScreenPopTemplate parseScreenPopTemplate(std::string_view text)
{
    ScreenPopTemplate out;
    if (text.size() > kMaxTemplateBytes) {
        out.fault = "Szablon jest za długi.";
        return out;
    }
    Split s = split(text);
    if (!s.fault.empty()) {
        out.fault = std::move(s.fault);
        return out;
    }
    if (s.words.empty() || s.words.front().empty()) {
        out.fault = "Szablon nie podaje programu ani adresu.";
        return out;
    }
    // The scheme of an address is letters before "://", so no value can stand in it.
    out.url = s.words.size() == 1 && startsWithScheme(s.words.front());
    if (!out.url && holdsPlaceholder(s.words.front())) {
        out.fault = "Nazwa programu nie może zawierać %n ani %c.";
        return out;
    }
    out.words = std::move(s.words);
    return out;
}

std::string percentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string fillPlaceholders(std::string_view word, std::string_view number, std::string_view name,
                             bool encode)
{
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        const char next = word[i + 1];
        if (next == 'n' || next == 'c') {
            const std::string_view value = next == 'n' ? number : name;
            out += encode ? percentEncoded(value) : std::string(value);
            ++i;
        } else if (next == '%') {
            out += '%';
            ++i;
        } else {
            out += '%';
        }
    }
    return out;
}

ScreenPopAction screenPopAction(const ScreenPopTemplate& parsed, std::string_view number,
                                std::string_view name)
{
    ScreenPopAction action;
    action.url = parsed.url;
    if (!parsed.ok() || parsed.words.empty()) {
        return action;
    }
    action.target = fillPlaceholders(parsed.words.front(), number, name, parsed.url);
    for (std::size_t i = 1; i < parsed.words.size(); ++i) {
        action.arguments.push_back(fillPlaceholders(parsed.words[i], number, name, false));
    }
    return action;
}

}  // namespace app
