#include "app/DataDirectory.h"

#include "data/Caller_name.h"
#include "telephony/Linie.h"

namespace app {

namespace {

// Extensions have two-digit numbers; anything else came over a city line, where the phone
// book's short slots must not match.
bool overCityLine(const std::string& number)
{
    return !(number.size() == 2 && telephony::isInternalNumber(telephony::leadingNumber(number)));
}

}  // namespace

DataDirectory::DataDirectory(const data::KsiazkaTel& book, CallLists lists, std::filesystem::path folder,
                             std::function<std::string()> prefix)
    : book_(book), lists_(lists), folder_(std::move(folder)), prefix_(std::move(prefix))
{
}

std::optional<telephony::CallerId> DataDirectory::lookup(std::string_view number, bool cityCall) const
{
    // The worker thread of the global phone book may change the book at the same time.
    const auto lock = book_.hold();
    std::string description;
    const int row = book_.findByNumber(number, &description, cityCall);
    if (row < 0) {
        return std::nullopt;
    }
    const std::optional<data::Kontakt> c = book_.viewEntry(row);
    if (!c) {
        return std::nullopt;
    }
    return telephony::CallerId{c->firstName, c->lastName, c->company, description};
}

void DataDirectory::addMissed(const std::string& number)
{
    lists_.missed.addMissed(number, data::callerName(book_, number, overCityLine(number)));
    lists_.missed.resetSelection();
    save(lists_.missed);
}

void DataDirectory::addReceived(const std::string& number)
{
    lists_.received.addReceived(number, data::callerName(book_, number, overCityLine(number)));
    save(lists_.received);
}

void DataDirectory::addDialled(const std::string& number, bool mergePrefix)
{
    const data::CallerName name = data::callerName(book_, number, overCityLine(number));
    if (mergePrefix) {
        lists_.dialled.addDialled(number, name);
    } else {
        lists_.dialled.add(number, name.firstName, name.lastName, name.description);
    }
    save(lists_.dialled);
}

void DataDirectory::save(const data::HistoriaRozmow& list) const
{
    list.save(folder_, prefix_());
}

}  // namespace app
