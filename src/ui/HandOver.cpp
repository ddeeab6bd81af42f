#include "ui/HandOver.h"

#include <algorithm>

#include "app/LoginInput.h"

namespace ui {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters people write inside a telephone number.
bool numberPunctuation(char c)
{
    return c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' || c == '.' || c == '/';
}

bool startsWithTelAnyCase(std::string_view text)
{
    if (text.size() < 4) {
        return false;
    }
    std::string head(text.substr(0, 4));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return head == "tel:";
}

}  // namespace

bool isDialSelection(std::string_view argument)
{
    return argument.starts_with(kDialSelectionOption) &&
           (argument.size() == kDialSelectionOption.size() || argument[kDialSelectionOption.size()] == ' ');
}

ArgumentCheck checkArgument(std::string_view argument)
{
    ArgumentCheck out;
    argument = argument.substr(0, kMaxArgument);
    const std::size_t first = argument.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return out;
    }
    argument.remove_prefix(first);
    argument.remove_suffix(argument.size() - (argument.find_last_not_of(' ') + 1));
    if (isDialSelection(argument)) {
        out.kind = ArgumentKind::Selection;
        const std::string_view text = argument.substr(kDialSelectionOption.size());
        const std::size_t start = text.find_first_not_of(' ');
        out.text = start == std::string_view::npos ? std::string{} : std::string(text.substr(start));
        return out;
    }
    if (app::isHideSwitch(argument)) {
        out.kind = ArgumentKind::Hide;
        out.text = std::string(argument);
        return out;
    }
    if (startsWithTelAnyCase(argument)) {
        out.text = "tel:" + std::string(argument.substr(4));
        if (app::normaliseForwarded(out.text).empty()) {
            out.kind = ArgumentKind::Invalid;
            out.reason = "the tel: link holds no digits";
            return out;
        }
        out.kind = ArgumentKind::Number;
        return out;
    }
    const bool numberLike = std::all_of(argument.begin(), argument.end(),
                                        [](char c) { return isDigit(c) || numberPunctuation(c); });
    if (numberLike && std::any_of(argument.begin(), argument.end(), isDigit)) {
        out.kind = ArgumentKind::Number;
        out.text = std::string(argument);
        return out;
    }
    out.kind = ArgumentKind::Invalid;
    out.text = std::string(argument);
    out.reason = "it is neither a telephone number nor a tel: link";
    return out;
}

}  // namespace ui
