#include "data/Outlookcontacts.h"

#include <array>

#include "data/Ksiazka_tel.h"

namespace data {

namespace {

struct PhoneProperty {
    std::string_view property;
    std::string_view description;
};

constexpr std::array<PhoneProperty, 12> kPhones = {{
    {"PrimaryTelephoneNumber", "Rovizov"},
    {"OtherTelephoneNumber", "Rovizov"},
    {"MobileTelephoneNumber", "Komórkowy"},
    {"CarTelephoneNumber", "Rovizov"},
    {"HomeTelephoneNumber", "Dom"},
    {"Home2TelephoneNumber", "Dom"},
    {"BusinessTelephoneNumber", "Praca"},
    {"Business2TelephoneNumber", "Praca"},
    {"CompanyMainTelephoneNumber", "Praca"},
    {"BusinessFaxNumber", "Fax"},
    {"HomeFaxNumber", "Fax"},
    {"OtherFaxNumber", "Fax"},
}};

}  // namespace

Kontakt Outlookcontacts::contactFrom(const Item& item)
{
    Kontakt c;
    c.firstName = item("FirstName");
    c.lastName = item("LastName");
    c.company = item("CompanyName");
    c.email = item("Email1Address");
    for (const PhoneProperty& p : kPhones) {
        if (const std::string number = item(p.property); !number.empty()) {
            c.appendNumber(number, p.description);
        }
    }
    c.fit();
    return c;
}

bool Outlookcontacts::importInto(KsiazkaTel& importList)
{
    importList.clear();
    return false;
}

}  // namespace data
