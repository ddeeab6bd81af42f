#pragma once
// Where the server's contacts and notes go: the phone book and the note store, reached
// through this interface so that the link knows nothing of their locking. Every call comes
// from the worker thread; an implementation takes the stores' locks itself.
#include <cstdint>
#include <span>
#include <string_view>

#include "globalbook/Messages.h"

namespace globalbook {

struct GlobalContact {
    std::int32_t globalId = 0;
    ContactBody contact;
};

class GlobalStore {
public:
    virtual ~GlobalStore() = default;
    // Appends the contacts as global entries in this order (the same id twice gives two
    // entries), then sorts the book and rebuilds its view once.
    virtual void addGlobalContacts(std::span<const GlobalContact> contacts) = 0;
    // Removes the first entry with this id (nothing when none has it), sorts, rebuilds the view.
    virtual void removeGlobalContact(std::int32_t globalId) = 0;
    // Removes every global contact and rebuilds the view with the current filter.
    virtual void removeGlobalContacts() = 0;
    // The list is complete: rebuild the view with the current filter.
    virtual void globalListComplete() = 0;
    // Sets the global note of contact `globalId`; the empty text deletes it.
    virtual void setGlobalNote(std::int32_t globalId, std::string_view text) = 0;
};

}  // namespace globalbook
