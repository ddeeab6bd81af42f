#pragma once
// What the phone book windows ask of the global phone book: whether its link can take a
// change now, and the changes themselves. The program implements it over its client of the
// global book server; the changes leave on the worker's next pass and come back as the
// server's messages.
#include <cstdint>
#include <string_view>

#include "data/Kontakt.h"

namespace data {

class GlobalBookLink {
public:
    virtual ~GlobalBookLink() = default;

    // The remote book is switched on, was not refused for its version, and is connected.
    virtual bool usable() const = 0;
    virtual void sendAddContact(const Kontakt& contact) = 0;
    virtual void sendEditContact(std::int32_t globalId, const Kontakt& contact) = 0;
    virtual void sendDeleteContact(std::int32_t globalId) = 0;
    // The empty text deletes the note.
    virtual void sendSetNote(std::int32_t globalId, std::string_view text) = 0;
    // The global contacts were dropped: the whole list is asked for again.
    virtual void requestList() = 0;
};

// No global phone book at all: never usable, sends nothing.
class NoGlobalBook final : public GlobalBookLink {
public:
    bool usable() const override { return false; }
    void sendAddContact(const Kontakt&) override {}
    void sendEditContact(std::int32_t, const Kontakt&) override {}
    void sendDeleteContact(std::int32_t) override {}
    void sendSetNote(std::int32_t, std::string_view) override {}
    void requestList() override {}
};

}  // namespace data
