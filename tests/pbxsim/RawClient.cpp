#include "RawClient.h"

#include <cstdio>

namespace pbxsim::test {

std::string ParsedFrame::head() const
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02X%c", kind, line, event);
    return buf;
}

ParsedFrame parseFrame(const std::string& bytes, platform::Ipv4 from)
{
    ParsedFrame f;
    f.from = from;
    if (bytes.size() < 7) {
        return f;
    }
    f.kind = bytes[0];
    f.line = std::stoi(bytes.substr(1, 2), nullptr, 16);
    f.event = bytes[3];
    f.code = bytes.substr(4, 2);
    const auto len = static_cast<unsigned char>(bytes[6]);
    f.payload = bytes.substr(7, len);
    return f;
}

RawClient::RawClient()
{
    events_.open({platform::Ipv4::loopback(), 0}, {});
}

void RawClient::pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        sim_->poll();
        std::vector<int> fds = sim_->fds();
        fds.push_back(events_.fd());
        platform::waitReadable(fds.data(), fds.size(), 5);
    }
}

std::string RawClient::rawRequest(const std::string& bytes, platform::Ipv4 at)
{
    platform::TcpSocket s;
    auto state = s.startConnect({at, sim_->commandEndpoint().port});
    for (int i = 0; i < 200 && state == platform::TcpSocket::ConnectState::InProgress; ++i) {
        sim_->poll();
        state = s.pollConnect();
    }
    if (state != platform::TcpSocket::ConnectState::Connected) {
        return "<no connection>";
    }
    s.send(bytes.data(), bytes.size());
    std::string answer;
    char buf[128];
    for (int i = 0; i < 400; ++i) {
        sim_->poll();
        const int fd = s.fd();
        platform::waitReadable(&fd, 1, 5);
        const int n = s.receive(buf, sizeof buf);
        if (n == platform::TcpSocket::kClosed || n < 0) {
            return answer;
        }
        answer.append(buf, static_cast<std::size_t>(n));
    }
    return answer + "<still open>";
}

std::string RawClient::command(const std::string& path, platform::Ipv4 at)
{
    return rawRequest("CENTR " + path + "\r\n\r\n", at);
}

std::vector<ParsedFrame> RawClient::frames()
{
    pump();
    std::vector<ParsedFrame> out;
    char buf[256];
    platform::Endpoint from;
    for (int n; (n = events_.receiveFrom(buf, sizeof buf, from)) >= 0;) {
        out.push_back(parseFrame(std::string(buf, static_cast<std::size_t>(n)), from.address));
    }
    return out;
}

ParsedFrame RawClient::login(const std::string& user, const std::string& password)
{
    frames();
    command("/FFFF?" + user + "=" + password);
    for (const auto& f : frames()) {
        if (f.head() == "FFFF") {
            if (!f.payload.empty() && f.payload[0] == 'O') {
                terminalId = static_cast<unsigned char>(f.payload[1]);
                code = f.code;
            }
            return f;
        }
    }
    return {};
}

std::string RawClient::path(char op, const std::string& rest) const
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "/F%02X%c", terminalId, op);
    return buf + code + rest;
}

}  // namespace pbxsim::test
