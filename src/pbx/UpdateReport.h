#pragma once
// Tells the vendor's update server which client and firmware versions are in use: one HTTP
// GET per supported firmware report. The answer is not used and nothing reaches the user.
// It runs a step per pass of the main loop and gives up after a bounded time, so an
// unreachable or silent server never holds the loop.
#include <cstdint>
#include <string>
#include <string_view>

#include "pbx/PbxDefaults.h"
#include "pbx/Tcp_conn.h"
#include "platform/Clock.h"

namespace pbx {

class UpdateReport {
public:
    static constexpr std::uint32_t kDefaultTimeoutMs = 5000;

    UpdateReport(std::string_view pbxVersion, const platform::Clock& clock,
                 std::string_view host = kUpdateHost, std::uint16_t port = kUpdatePort,
                 std::uint32_t timeoutMs = kDefaultTimeoutMs);

    // One step; true once the exchange is over (completed or given up).
    bool poll();
    bool finished() const { return finished_; }
    // True when the exchange ended (connection closed) before the time bound.
    bool completed() const { return completed_; }
    const std::string& request() const { return request_; }
    int fd() const { return conn_.fd(); }

private:
    const platform::Clock& clock_;
    platform::Tick started_;
    std::uint32_t timeoutMs_;
    std::string request_;
    Tcp_conn conn_;
    bool finished_ = false;
    bool completed_ = false;
};

// "GET /telekomunikacja/vklsx20/update_auto.php?s=t&v=1.4&cf=<pbxVersion> HTTP/1.1\r\n"
// "Host: <host>\r\n\r\n"
std::string updateRequest(std::string_view pbxVersion, std::string_view host);

}  // namespace pbx
