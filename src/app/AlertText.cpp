#include "app/AlertText.h"

#include <limits>

#include "common/Utf8.h"

namespace app {

namespace {

constexpr std::string_view kBoldOn = "\f1b";
constexpr std::string_view kBoldOffBreak = "\f0b\r\n";
constexpr int kMargin = 5;
constexpr int kTextTop = 25;  // below the title bar
constexpr int kExtraHeight = 30;

}  // namespace

std::string withoutMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = common::utf8::next(text, pos);
        if (c == U'\f') {
            // The marker's two characters go with it, whatever they are.
            common::utf8::next(text, pos);
            common::utf8::next(text, pos);
            continue;
        }
        out.append(text.substr(start, pos - start));
    }
    return out;
}

std::string alertText(std::string_view text)
{
    const std::string plain = withoutMarkup(text);
    if (plain.empty()) {
        return {};
    }
    // Cut before the markers go in, so that no marker is ever cut in half. The blank that the
    // line break replaces leaves room for one more character.
    const std::size_t room = kAlertTextChars - kBoldOn.size() - kBoldOffBreak.size();
    std::string_view kept = common::utf8::truncate(plain, room + 1);
    if (kept.find(' ') == std::string_view::npos) {
        kept = common::utf8::truncate(plain, room);
    }
    std::string out(kBoldOn);
    const std::size_t blank = kept.find(' ');
    if (blank == std::string_view::npos) {
        out.append(kept);
        out.append(kBoldOffBreak);
    } else {
        out.append(kept.substr(0, blank));
        out.append(kBoldOffBreak);
        out.append(kept.substr(blank + 1));
    }
    return out;
}

std::string alertCombinedText(std::string_view first, std::string_view second)
{
    const std::string a = alertText(first);
    const std::string b = alertText(second);
    if (a.empty() || b.empty()) {
        return a + b;
    }
    return a + "\r\n\r\n" + b;
}

Rect alertTextRect(int height)
{
    return {kMargin, kTextTop, kAlertWidth - kMargin, height - kMargin};
}

int alertHeight(const TextMeasurer& m, std::string_view combined)
{
    const Rect measure{kMargin, kMargin, kAlertWidth - kMargin, std::numeric_limits<int>::max() / 2};
    return layoutText(m, measure, combined).height + kExtraHeight;
}

TextBlock alertTextLayout(const TextMeasurer& m, std::string_view combined, int height)
{
    return layoutText(m, alertTextRect(height), combined);
}

}  // namespace app
