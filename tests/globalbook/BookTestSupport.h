#pragma once
// Test doubles for the global phone book: settings, a recording view, a scripted raw server
// on a loopback ephemeral port, and server messages built by hand, byte by byte, so that the
// client's codec is checked against the layout rather than against itself.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "globalbook/BookNotices.h"
#include "globalbook/BookSettings.h"
#include "platform/Socket.h"

namespace globalbook::testing {

// How long a test waits for another thread before it gives up and fails. Only a bound on a
// fault (on loopback everything happens in milliseconds), never a measured time: a slow
// sanitizer build must not reach it.
inline constexpr std::chrono::seconds kWaitLimit{30};

// Runs `finish`, which may block (destroying a worker joins its thread), and fails with `what`
// when it has not returned within kWaitLimit. The process ends then: the blocked call still
// uses the test's objects, so the test cannot go on or unwind.
inline void finishesInTime(const std::function<void()>& finish, std::string_view what)
{
    std::promise<void> done;
    auto finished = done.get_future();
    std::thread runner([&] {
        finish();
        done.set_value();
    });
    if (finished.wait_for(kWaitLimit) == std::future_status::timeout) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "FAILED %s.%s: %.*s did not finish within %lld s\n", test->test_suite_name(),
                     test->name(), static_cast<int>(what.size()), what.data(),
                     static_cast<long long>(kWaitLimit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    runner.join();
}

inline void le32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

inline std::uint32_t readLe32(std::string_view s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

inline std::string framed(std::string_view payload)
{
    std::string out;
    le32(out, static_cast<std::uint32_t>(payload.size() + 4));
    out += payload;
    return out;
}

// length, type, param, then `body`.
inline std::string message(std::uint32_t type, std::uint32_t param, std::string_view body = {})
{
    std::string out;
    le32(out, static_cast<std::uint32_t>(12 + body.size()));
    le32(out, type);
    le32(out, param);
    out += body;
    return out;
}

inline std::string versionReply(std::uint32_t major, std::uint32_t minor)
{
    std::string minorBytes;
    le32(minorBytes, minor);
    return message(9999, major, minorBytes);
}

inline std::string listEnd()
{
    std::string out;
    le32(out, 8);
    le32(out, 10001);
    return out;
}

// A 1134-byte contact body with Windows-1250 texts put at their offsets by hand.
inline std::string bodyBytes(std::string_view first, std::string_view last, std::string_view company = {},
                             std::string_view number0 = {})
{
    std::string b(1134, '\0');
    b.replace(0, first.size(), first);
    b.replace(21, last.size(), last);
    b.replace(52, company.size(), company);
    b.replace(174, number0.size(), number0);
    return b;
}

inline std::string contactItem(std::int32_t id, std::string_view first, std::string_view last)
{
    return message(10000, static_cast<std::uint32_t>(id), bodyBytes(first, last));
}

inline std::string noteItem(std::int32_t id, std::string_view text)
{
    std::string body(text);
    body.push_back('\0');
    return message(10007, static_cast<std::uint32_t>(id), body);
}

class FakeSettings final : public BookSettingsSource {
public:
    BookSettings globalBookSettings() const override
    {
        std::lock_guard lock(mutex_);
        ++reads_;
        changed_.notify_all();
        return settings_;
    }
    void set(BookSettings s)
    {
        std::lock_guard lock(mutex_);
        settings_ = std::move(s);
    }
    // Blocks until the settings were read `n` times (the worker is past that point); false,
    // with a failure, when that does not happen within kWaitLimit.
    bool waitForReads(int n) const
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, kWaitLimit, [&] { return reads_ >= n; })) {
            return true;
        }
        ADD_FAILURE() << "the settings were read " << reads_ << " times, not " << n;
        return false;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int reads_ = 0;
    BookSettings settings_;
};

// Records what the user would be shown; the condition lets a thread test wait for a state.
class RecordingView final : public BookView {
public:
    void showNotice(Notice notice) override
    {
        std::lock_guard lock(mutex_);
        notices_.push_back(notice);
        changed_.notify_all();
    }
    void phoneBookChanged() override
    {
        std::lock_guard lock(mutex_);
        ++bookChanges_;
        if (onChange_) {
            onChange_();
        }
        changed_.notify_all();
    }
    std::vector<Notice> notices() const
    {
        std::lock_guard lock(mutex_);
        return notices_;
    }
    int bookChanges() const
    {
        std::lock_guard lock(mutex_);
        return bookChanges_;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        notices_.clear();
        bookChanges_ = 0;
    }
    // Runs `check` after every change until it holds; false, with a failure naming `what`,
    // when it does not within kWaitLimit.
    bool waitUntil(const std::function<bool()>& check, std::string_view what)
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, kWaitLimit, check)) {
            return true;
        }
        ADD_FAILURE() << "timed out waiting for " << what;
        return false;
    }
    void setOnChange(std::function<void()> f)
    {
        std::lock_guard lock(mutex_);
        onChange_ = std::move(f);
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Notice> notices_;
    int bookChanges_ = 0;
    std::function<void()> onChange_;
};

// A scripted server: accepts the client's connection and exchanges raw frames with it.
class RawServer {
public:
    RawServer() { EXPECT_TRUE(listener_.open(platform::Endpoint{platform::Ipv4::loopback(), 0})); }
    std::uint16_t port() const { return listener_.localEndpoint().port; }

    // True when a connection was waiting (the client's connect completes in the kernel).
    bool accept()
    {
        const int fd = listener_.fd();
        if (platform::waitReadable(&fd, 1, 0) <= 0) {
            return false;
        }
        auto s = listener_.accept();
        if (!s) {
            return false;
        }
        conn_ = std::move(*s);
        buffer_.clear();
        return true;
    }
    void send(std::string_view bytes)
    {
        std::size_t done = 0;
        for (int i = 0; i < 1000 && done < bytes.size(); ++i) {
            const int n = conn_.send(bytes.data() + done, bytes.size() - done);
            ASSERT_GE(n, 0);
            done += static_cast<std::size_t>(n);
        }
        ASSERT_EQ(done, bytes.size());
    }
    void sendFrame(std::string_view payload) { send(framed(payload)); }
    void close() { conn_.close(); }

    // The next `count` payloads from the client; fewer when they do not come.
    std::vector<std::string> readPayloads(std::size_t count)
    {
        std::vector<std::string> out;
        for (int i = 0; i < 100 && out.size() < count; ++i) {
            while (out.size() < count && buffer_.size() >= 4 && readLe32(buffer_, 0) >= 5 &&
                   buffer_.size() >= readLe32(buffer_, 0)) {
                const std::uint32_t total = readLe32(buffer_, 0);
                out.push_back(buffer_.substr(4, total - 4));
                buffer_.erase(0, total);
            }
            if (out.size() == count) {
                break;
            }
            const int fd = conn_.fd();
            if (platform::waitReadable(&fd, 1, 1000) <= 0) {
                break;
            }
            char buf[8192];
            const int n = conn_.receive(buf, sizeof buf);
            if (n < 0) {
                break;
            }
            buffer_.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    platform::TcpListener listener_;
    platform::TcpSocket conn_;
    std::string buffer_;
};

inline std::uint32_t typeOf(std::string_view payload)
{
    return payload.size() >= 8 ? readLe32(payload, 4) : 0;
}

}  // namespace globalbook::testing
