#pragma once
// What the global phone book benchmarks share: the substitute server on a loopback ephemeral
// port, seeded with contacts and running in a thread of its own, and settings that point at it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "bookserver/BookServer.h"
#include "globalbook/BookSettings.h"

namespace bench {

class BenchSettings final : public globalbook::BookSettingsSource {
public:
    explicit BenchSettings(std::uint16_t port) : port_(port) {}
    globalbook::BookSettings globalBookSettings() const override { return {true, "127.0.0.1", port_}; }

private:
    std::uint16_t port_;
};

class BenchServer {
public:
    // `contacts` bodies made by `body`; the server waits up to `waitMs` for input per round.
    BenchServer(int contacts, const std::function<std::string(int)>& body, int waitMs) : server_(options())
    {
        for (int i = 0; i < contacts; ++i) {
            server_.data().addWithoutSaving(body(i));
        }
        if (server_.start()) {
            port_ = server_.endpoint().port;
            thread_ = std::thread([this, waitMs] { server_.run(stop_, waitMs); });
        }
    }
    ~BenchServer()
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    // 0 when it could not listen.
    std::uint16_t port() const { return port_; }

private:
    static bookserver::ServerOptions options()
    {
        bookserver::ServerOptions o;
        o.listen = platform::Endpoint{platform::Ipv4::loopback(), 0};
        return o;
    }

    bookserver::BookServer server_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace bench
