// Hostile bytes from the global phone book server: frame extraction over reads of varying
// sizes, then every message handled by the client against the real phone book and notes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/Client_conn.h"
#include "globalbook/Client_protocol.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Messages.h"

namespace {

class NoSettings final : public globalbook::BookSettingsSource {
public:
    globalbook::BookSettings globalBookSettings() const override { return {}; }
};

class NoView final : public globalbook::BookView {
public:
    void showNotice(globalbook::Notice notice) override { (void)globalbook::noticeInfo(notice); }
    void phoneBookChanged() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte sets the size of each read, so frames get split everywhere.
    const std::size_t chunk = data[0] % 97 + 1;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)globalbook::decodeServerMessage(input);

    data::KsiazkaTel book;
    data::Notatki notes;
    globalbook::DataStore store(book, notes);
    globalbook::ClientConn conn;  // never connected: replies just wait in its buffer
    NoSettings settings;
    NoView view;
    globalbook::GlobalBookClient client(conn, settings, store, view);

    globalbook::ClientProtocol protocol;
    globalbook::PacketQueue queue;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        protocol.received(input.substr(at, chunk));
        const auto extracted = protocol.extractFrames(queue);
        while (auto payload = queue.take()) {
            client.handleMessage(*payload);
        }
        if (extracted.malformed) {
            break;
        }
    }
    book.showAll();
    for (int row = 0; row < book.viewCount(); ++row) {
        (void)book.viewEntry(row);
    }
    return 0;
}
