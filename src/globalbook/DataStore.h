#pragma once
// The global phone book's way into the real phone book and note store, under their locks,
// and the conversions between the wire's contact texts and a Kontakt.
#include <cstdint>
#include <span>
#include <string_view>

#include "data/Kontakt.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/GlobalStore.h"
#include "globalbook/Messages.h"

namespace globalbook {

// Slots beyond the contact's numbers are sent empty.
ContactBody toContactBody(const data::Kontakt& contact);
// A global contact: globalId set, localId 0, flags computed.
data::Kontakt toKontakt(std::int32_t globalId, const ContactBody& body);

class DataStore final : public GlobalStore {
public:
    DataStore(data::KsiazkaTel& book, data::Notatki& notes) : book_(book), notes_(notes) {}

    void addGlobalContacts(std::span<const GlobalContact> contacts) override;
    void removeGlobalContact(std::int32_t globalId) override;
    void removeGlobalContacts() override;
    void globalListComplete() override;
    void setGlobalNote(std::int32_t globalId, std::string_view text) override;

private:
    data::KsiazkaTel& book_;
    data::Notatki& notes_;
};

}  // namespace globalbook
