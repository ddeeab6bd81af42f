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
    // The whole book, whatever the phone book window's filter shows.
    const std::optional<data::NumberMatch> match = book_.identify(number, cityCall);
    if (!match) {
        return std::nullopt;
    }
    const data::Kontakt& c = match->contact;
    return telephony::CallerId{c.firstName, c.lastName, c.company, match->description};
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
