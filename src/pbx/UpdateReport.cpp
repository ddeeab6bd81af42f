#include "pbx/UpdateReport.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pbx {

namespace {

// Enough for the request line and the Host header of any host name Tcp_conn accepts; the
// PBX link's 100 bytes would cut the header of a longer host name.
constexpr std::size_t kRequestBuffer = 512;

}  // namespace

std::string updateRequest(std::string_view pbxVersion, std::string_view host)
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "GET /telekomunikacja/vklsx20/update_auto.php?s=t&v=%i.%i&cf=%.*s HTTP/1.1\r\n",
                  kClientMajor, kClientMinor, static_cast<int>(std::min<std::size_t>(pbxVersion.size(), 32)),
                  pbxVersion.data());
    std::string request = line;
    request += "Host: ";
    request += host;
    request += "\r\n\r\n";
    return request;
}

UpdateReport::UpdateReport(std::string_view pbxVersion, const platform::Clock& clock, std::string_view host,
                           std::uint16_t port, std::uint32_t timeoutMs)
    : clock_(clock),
      started_(clock.now()),
      timeoutMs_(timeoutMs),
      request_(updateRequest(pbxVersion, host.substr(0, Tcp_conn::kMaxHost))),
      conn_(clock, kRequestBuffer)
{
    conn_.configure(host, port);
    conn_.enqueue(request_.data(), request_.size());
}

bool UpdateReport::poll()
{
    if (finished_) {
        return true;
    }
    conn_.poll();
    if (conn_.nothingToSend() && conn_.idle()) {
        completed_ = true;
    } else if (!platform::elapsed(clock_.now(), started_, timeoutMs_)) {
        return false;
    }
    // The answer is not used; taking it just empties the buffer.
    std::array<char, Tcp_conn::kBufferSize> answer;
    conn_.takeAnswer(answer.data(), answer.size());
    conn_.shutDown();
    finished_ = true;
    return true;
}

}  // namespace pbx
