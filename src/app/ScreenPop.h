#pragma once
// The screen pop: when a call rings, a program named by the user (a CRM, a ticket system) is
// run, or a web address opened, with the caller's number (%n) and name (%c) in it.
//
// The template is split into words before the caller's data go in, so that nothing a caller
// sends (a name with quotes, ';', '$()', a line break, blanks) can add a word, change the
// program or reach a shell: each placeholder is replaced inside the word it stands in, and
// the program is started with its arguments as they are, never through a shell.
//
// Splitting, as a shell-like line but with no expansion of any kind:
// - words are separated by blanks or tabs;
// - "..." keeps blanks in a word; inside it \" is a quote and \\ a backslash;
// - '...' takes everything up to the next ' as it is;
// - outside quotes a backslash takes the next character as it is;
// - quoted and plain parts next to each other make one word (a"b c" is `ab c`);
// - a quote left open, or a backslash at the very end, makes the template faulty.
// Placeholders: %n the number, %c the name, %% a percent sign; anything else after % stays.
// The first word is the program; it may not hold %n or %c (the caller would choose what runs).
// A template of one word that starts with a scheme and "://" (https://crm.example/?tel=%n) is a
// web address: the values are percent-encoded (UTF-8; letters, digits and -._~ kept) and the
// address is handed to the desktop's browser.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScreenPopTemplate {
    std::vector<std::string> words;  // after splitting, placeholders still in
    bool url = false;
    std::string fault;  // why the template cannot be used (Polish, for the options window)
    bool ok() const { return fault.empty(); }
};

struct ScreenPopAction {
    bool url = false;
    std::string target;  // the program, or the address
    std::vector<std::string> arguments;

    friend bool operator==(const ScreenPopAction&, const ScreenPopAction&) = default;
};

ScreenPopTemplate parseScreenPopTemplate(std::string_view text);
// The action for one caller; only for a template that is ok().
ScreenPopAction screenPopAction(const ScreenPopTemplate& parsed, std::string_view number,
                                std::string_view name);

// `word` with %n, %c and %% replaced; with `encode` the values are percent-encoded.
std::string fillPlaceholders(std::string_view word, std::string_view number, std::string_view name,
                             bool encode);
std::string percentEncoded(std::string_view text);

}  // namespace app
