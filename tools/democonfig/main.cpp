// democonfig: writes a fresh application folder's configuration for a trial of the telephone
// (the demo, the smoke test): the exchange to serve, optionally a stored login for the
// automatic login and the global phone book, optionally a generated phone book.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Konfiguracja.h"
#include "data/Ksiazka_tel.h"

namespace {

constexpr const char* kUsage =
    "Usage: democonfig FOLDER [--pbx NAME] [--login USER PASSWORD] [--global-book ADDRESS PORT]\n"
    "                         [--contacts N]\n"
    "Writes the configuration of the application folder FOLDER (created when missing).\n";

void addContacts(const std::filesystem::path& folder, int count)
{
    // Names cycle through both lists. Contact i takes first name i % 8, and last name (i / 8) % 6
    // followed by i, so every name is distinct. Contact 10 is Marta Kowalski 10 of Firma 10, with
    // number 600000010.
    static const char* const first[] = {"Anna", "Piotr", "Marta", "Tomasz", "Ewa", "Jan", "Zofia", "Łukasz"};
    static const char* const last[] = {"Nowak",  "Kowalski", "Wiśniewska",
                                       "Wójcik", "Kamińska", "Lewandowski"};
    data::KsiazkaTel book;
    for (int i = 0; i < count; ++i) {
        data::Kontakt k;
        k.firstName = first[i % 8];
        k.lastName = std::string(last[(i / 8) % 6]) + " " + std::to_string(i);
        k.company = "Firma " + std::to_string(i % 97);
        data::Numer n;
        n.number = std::to_string(600000000 + i);
        k.numbers.push_back(n);
        book.addLocal(k);
    }
    // The book is sorted once, after every contact is added, then written into the folder.
    book.sort();
    book.save(folder / "ks_tel.kt");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    data::Konfiguracja config(folder);
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // left counts the arguments after this one. An option given fewer values than it needs
        // falls through to the error branch.
        const int left = argc - i - 1;
        if (arg == "--pbx" && left >= 1) {
            config.setPbxName(argv[++i]);
        } else if (arg == "--login" && left >= 2) {
            config.setAutoLoginUser(argv[i + 1]);
            config.setAutoLoginPassword(argv[i + 2]);
            i += 2;
        } else if (arg == "--global-book" && left >= 2) {
            config.setGlobalBook(true, argv[i + 1], static_cast<std::uint16_t>(std::atoi(argv[i + 2])));
            i += 2;
        } else if (arg == "--contacts" && left >= 1) {
            // The phone book is written while options are still being read, so it exists even when
            // a later option is rejected.
            addContacts(folder, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "democonfig: wrong option %s\n", argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The configuration is saved only after every option was accepted. If either write fails, the
    // exit code is 1.
    if (!config.save() || !config.saveLastPbx()) {
        std::fprintf(stderr, "democonfig: cannot write the configuration in %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}
