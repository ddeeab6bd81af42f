#include "globalbook/DataStore.h"

namespace globalbook {

ContactBody toContactBody(const data::Kontakt& c)
{
    ContactBody body;
    body.firstName = c.firstName;
    body.lastName = c.lastName;
    body.company = c.company;
    body.email = c.email;
    for (std::size_t i = 0; i < kNumberSlots; ++i) {
        body.numbers[i] = c.number(i);
        body.descriptions[i] = c.description(i);
    }
    return body;
}

data::Kontakt toKontakt(std::int32_t globalId, const ContactBody& body)
{
    data::Kontakt c;
    c.globalId = globalId;
    c.firstName = body.firstName;
    c.lastName = body.lastName;
    c.company = body.company;
    c.email = body.email;
    for (std::size_t i = 0; i < kNumberSlots; ++i) {
        if (!body.numbers[i].empty() || !body.descriptions[i].empty()) {
            c.setNumber(i, body.numbers[i], body.descriptions[i]);
        }
    }
    c.fit();
    c.computeFlags();
    return c;
}

void DataStore::addGlobalContacts(std::span<const GlobalContact> contacts)
{
    const auto lock = book_.hold();
    for (const auto& g : contacts) {
        book_.addGlobal(toKontakt(g.globalId, g.contact));
    }
    book_.sort();
    book_.refilter();
}

void DataStore::removeGlobalContact(std::int32_t globalId)
{
    const auto lock = book_.hold();
    book_.removeGlobal(globalId);
    book_.sort();
    book_.refilter();
}

void DataStore::removeGlobalContacts()
{
    book_.removeGlobals();
}

void DataStore::globalListComplete()
{
    book_.refilter();
}

void DataStore::setGlobalNote(std::int32_t globalId, std::string_view text)
{
    if (text.empty()) {
        notes_.remove(0, globalId, true);
    } else {
        notes_.set(0, globalId, true, text);
    }
}

}  // namespace globalbook
