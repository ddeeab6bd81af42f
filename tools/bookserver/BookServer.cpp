/*
 * Serves the phone book to many TCP clients from one thread: each step waits briefly, accepts new
 * connections, reads and answers every complete frame, then writes queued output. Each Session
 * buffers incoming bytes in a FrameReader and outgoing frames in a string. Requests go either to
 * the list and notes senders or to handleChange, which answers the sender and then broadcasts the
 * change to each session that already holds the list or the notes. Sessions marked dead are
 * dropped at the end of the step.
 */
#include "bookserver/BookServer.h"

#include <algorithm>
#include <utility>

namespace bookserver {

struct BookServer::Session {
    platform::TcpSocket sock;
    wire::FrameReader reader;
    std::string out;
    // Count of bytes at the front of out already written to the socket.
    std::size_t outStart = 0;
    // Set on a read or write error, a broken frame or too large a backlog; such a session gets no
    // more output and is removed at the end of step.
    bool dead = false;
    // Changes reach a client only once it has had the list (or the notes) they change: one
    // sent earlier could arrive ahead of the client's VersionReply, which makes the client
    // refuse the server, or ahead of a list that already holds it, which doubles the entry.
    bool hasList = false;
    bool hasNotes = false;
};

namespace {

constexpr std::size_t kReadChunk = 65536;
constexpr std::size_t kMaxWaitFds = 16;

}  // namespace

BookServer::BookServer(ServerOptions options) : options_(std::move(options)), data_(options_.dataFile) {}

BookServer::~BookServer() = default;

bool BookServer::start()
{
    // The book is loaded first, so the listener is not opened when the file cannot be read.
    return data_.load() && listener_.open(options_.listen);
}

void BookServer::run(const std::atomic<bool>& stop, int waitMs)
{
    while (!stop.load()) {
        step(waitMs);
    }
}

bool BookServer::outputWaiting() const
{
    return std::any_of(sessions_.begin(), sessions_.end(),
                       [](const auto& s) { return s->outStart < s->out.size(); });
}

void BookServer::step(int waitMs)
{
    if (waitMs > 0) {
        int fds[kMaxWaitFds];
        std::size_t n = 0;
        fds[n++] = listener_.fd();
        for (const auto& s : sessions_) {
            if (n == kMaxWaitFds) {
                break;
            }
            fds[n++] = s->sock.fd();
        }
        // Clients past the first few are still served, only a little later.
        const bool allWatched = sessions_.size() + 1 <= kMaxWaitFds;
        // Pending output or unwatched clients cut the wait to at most 1 ms; with 20 clients only
        // the listener and 15 sessions are watched, and 21 exceeds 16, so the wait is short.
        platform::waitReadable(fds, n, outputWaiting() || !allWatched ? std::min(waitMs, 1) : waitMs);
    }
    acceptAll();
    for (std::size_t i = 0; i < sessions_.size(); ++i) {
        readFrom(*sessions_[i]);
    }
    // Flushing only after every session has been read lets broadcasts caused by any client go out
    // in the same step.
    for (const auto& s : sessions_) {
        flush(*s);
    }
    std::erase_if(sessions_, [](const auto& s) { return s->dead; });
}

void BookServer::acceptAll()
{
    while (auto sock = listener_.accept()) {
        auto s = std::make_unique<Session>();
        s->sock = std::move(*sock);
        sessions_.push_back(std::move(s));
    }
}

void BookServer::readFrom(Session& s)
{
    if (s.dead) {
        return;
    }
    std::string buf(kReadChunk, '\0');
    for (;;) {
        // Reads until receive returns 0 or an error, feeding each chunk to the frame reader.
        const int n = s.sock.receive(buf.data(), buf.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            s.dead = true;  // still answer what came before the close
            break;
        }
        s.reader.feed(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }
    std::string payload;
    // Handles every complete frame now buffered; a broken frame ends the session and leaves the
    // rest unhandled.
    for (;;) {
        const auto status = s.reader.next(payload);
        if (status == wire::FrameReader::Status::Broken) {
            s.dead = true;
            return;
        }
        if (status == wire::FrameReader::Status::NeedMore) {
            return;
        }
        handle(s, payload);
    }
}

void BookServer::handle(Session& s, const std::string& payload)
{
    const auto r = wire::parseRequest(payload);
    // Requests that do not parse or are incomplete get no answer.
    if (!r || !r->complete) {
        return;
    }
    switch (r->type) {
        case wire::kHello:
            send(s, wire::versionReply(options_.versionMajor, options_.versionMinor));
            break;
        case wire::kListRequest:
            sendList(s);
            break;
        case wire::kNotesRequest:
            sendNotes(s);
            break;
        default:
            handleChange(s, *r);
            break;
    }
}

void BookServer::handleChange(Session& s, const wire::Request& r)
{
    const auto id = static_cast<std::int32_t>(r.param);
    switch (r.type) {
        case wire::kAddContact: {
            const auto added = data_.add(r.body);
            // The sender gets its result before the broadcast, which also reaches the sender
            // itself once it holds the list.
            send(s, wire::result(wire::kAddResult, added.result));
            if (added.result == BookData::kOk) {
                broadcast(Feed::Contacts, wire::contactItem(added.id, r.body));
            }
            break;
        }
        case wire::kEditContact: {
            const auto code = data_.edit(id, r.body);
            send(s, wire::result(wire::kEditResult, code));
            if (code == BookData::kOk) {
                // Clients replace their copy: the old one goes, the new one comes.
                broadcast(Feed::Contacts, wire::contactRemoved(id));
                broadcast(Feed::Contacts, wire::contactItem(id, r.body));
            }
            break;
        }
        case wire::kDeleteContact: {
            bool hadNote = false;
            const auto code = data_.remove(id, hadNote);
            send(s, wire::result(wire::kDeleteResult, code));
            if (code == BookData::kOk) {
                broadcast(Feed::Contacts, wire::contactRemoved(id));
                if (hadNote) {
                    // An empty note item tells clients holding the notes that the note is gone.
                    broadcast(Feed::Notes, wire::noteItem(id, {}));
                }
            }
            break;
        }
        case wire::kSetNote: {
            const auto code = data_.setNote(id, r.body);
            send(s, wire::result(wire::kNoteResult, code));
            if (code == BookData::kOk) {
                broadcast(Feed::Notes, wire::noteItem(id, r.body));
            }
            break;
        }
        default:
            break;  // not a request this server knows
    }
}

void BookServer::sendList(Session& s)
{
    // Marked before the items are queued, so any later broadcast lands in out after listEnd.
    s.hasList = true;
    for (const auto& [id, body] : data_.contacts()) {
        send(s, wire::contactItem(id, body));
    }
    send(s, wire::listEnd());
}

void BookServer::sendNotes(Session& s)
{
    s.hasNotes = true;
    for (const auto& [id, text] : data_.notes()) {
        send(s, wire::noteItem(id, text));
    }
}

void BookServer::send(Session& s, const std::string& payload)
{
    if (s.dead) {
        return;
    }
    s.out += wire::frame(payload);
    // A client whose unsent output grows past maxBacklog is dropped rather than letting its buffer
    // grow without end.
    if (s.out.size() - s.outStart > options_.maxBacklog) {
        s.dead = true;
    }
}

void BookServer::broadcast(Feed feed, const std::string& payload)
{
    for (const auto& s : sessions_) {
        if (feed == Feed::Contacts ? s->hasList : s->hasNotes) {
            send(*s, payload);
        }
    }
}

void BookServer::flush(Session& s)
{
    while (!s.dead && s.outStart < s.out.size()) {
        const int n = s.sock.send(s.out.data() + s.outStart, s.out.size() - s.outStart);
        if (n < 0) {
            s.dead = true;
        }
        // A zero-byte send means the socket takes no more now; the rest waits for a later step.
        if (n <= 0) {
            break;
        }
        s.outStart += static_cast<std::size_t>(n);
    }
    if (s.outStart == s.out.size()) {
        s.out.clear();
        s.outStart = 0;
    } else if (s.outStart > s.out.size() / 2) {
        s.out.erase(0, s.outStart);
        s.outStart = 0;
    }
}

}  // namespace bookserver
