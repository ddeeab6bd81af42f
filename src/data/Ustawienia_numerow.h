#pragma once
// How this user's numbers are read: the home country code that caller identification takes
// off international numbers. It lives in its own small file "numery.cfg" in the application
// folder, beside the exchange's configuration file, whose fixed layout the exchange's own
// tools read and which therefore stays byte for byte as it is.
//
// The options window changes it through setHomeCountryCode(), saves it, and hands it to the
// phone book (KsiazkaTel::setHomeCountryCode) so that identification follows at once.
#include <filesystem>
#include <string>
#include <string_view>

#include "data/Damaged_files.h"

namespace data {

class UstawieniaNumerow {
public:
    static constexpr std::string_view kFileName = "numery.cfg";

    explicit UstawieniaNumerow(std::filesystem::path appFolder);

    // Reads the file. A missing file keeps the defaults and gives true; a damaged one (or a
    // code that is no country code) keeps the defaults for what it could not give, is copied
    // beside itself and noted, and gives false.
    bool load();
    bool loadBytes(std::string_view bytes);
    std::vector<DamagedFile> takeDamagedFiles() { return damaged_.take(); }
    // Writes the file atomically; false leaves the old one.
    bool save() const;
    std::string toBytes() const;

    // "48" unless the user chose otherwise.
    const std::string& homeCountryCode() const { return homeCountryCode_; }
    // One to three digits, not starting with 0 (blanks and a leading "+" are taken off);
    // anything else is refused with false and changes nothing.
    bool setHomeCountryCode(std::string_view code);
    // Whether setHomeCountryCode() would take the code, for a window that checks before storing.
    static bool acceptsCountryCode(std::string_view code);

private:
    std::filesystem::path file_;
    std::string homeCountryCode_;
    DamagedFiles damaged_;
};

}  // namespace data
