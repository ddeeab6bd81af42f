#pragma once
// A small global phone book server: keeps contacts and notes (BookData), answers Hello with
// its version, sends the list and the notes on request, answers every change with a result
// code and tells every connected client that has asked for the list (or the notes) of each
// change. Single-threaded: step() does one round of accepting, reading, answering and
// sending, so a test can drive it from its own loop, and run() repeats it until told to stop.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bookserver/BookData.h"
#include "bookserver/Wire.h"
#include "platform/Socket.h"

namespace bookserver {

inline constexpr std::uint16_t kDefaultPort = 6589;

struct ServerOptions {
    platform::Endpoint listen{platform::Ipv4::any(), kDefaultPort};
    std::filesystem::path dataFile;  // empty: nothing is stored
    std::uint32_t versionMajor = 1;
    std::uint32_t versionMinor = 0;
    // A client that lets more than this pile up unread is dropped.
    std::size_t maxBacklog = 64u * 1024u * 1024u;
};

class BookServer {
public:
    explicit BookServer(ServerOptions options);
    ~BookServer();
    BookServer(const BookServer&) = delete;
    BookServer& operator=(const BookServer&) = delete;

    // Loads the data file and starts listening. False when the file cannot be read or the
    // address cannot be bound.
    bool start();
    // The endpoint actually bound (the port chosen when 0 was asked for).
    platform::Endpoint endpoint() const { return listener_.localEndpoint(); }

    // One round. Waits up to `waitMs` for something to arrive first, unless output is waiting.
    void step(int waitMs = 0);
    // Rounds until `stop` is set.
    void run(const std::atomic<bool>& stop, int waitMs = 50);

    std::size_t clientCount() const { return sessions_.size(); }
    // The stored book, for seeding before start() or between rounds.
    BookData& data() { return data_; }

private:
    struct Session;
    void acceptAll();
    void readFrom(Session& s);
    void handle(Session& s, const std::string& payload);
    void handleChange(Session& s, const wire::Request& r);
    void sendList(Session& s);
    void sendNotes(Session& s);
    void send(Session& s, const std::string& payload);
    enum class Feed { Contacts, Notes };
    void broadcast(Feed feed, const std::string& payload);
    void flush(Session& s);
    bool outputWaiting() const;

    ServerOptions options_;
    BookData data_;
    platform::TcpListener listener_;
    std::vector<std::unique_ptr<Session>> sessions_;
};

}  // namespace bookserver
