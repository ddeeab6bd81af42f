#pragma once
// A client made of raw sockets, to check the exchange from the wire: commands on fresh TCP
// connections, event frames read from its own UDP port. Everything is pumped in bounded
// loops together with the exchange; nothing sleeps.
#include <string>
#include <vector>

#include "PbxSim.h"
#include "platform/Socket.h"

namespace pbxsim::test {

struct ParsedFrame {
    char kind = 0;
    int line = 0;
    char event = 0;
    std::string code;
    std::string payload;
    platform::Ipv4 from;
    std::string head() const;  // kind + line + event, e.g. "F051"
};

// The test's own reading of a frame, independent of the exchange's encoder.
ParsedFrame parseFrame(const std::string& bytes, platform::Ipv4 from = {});

class RawClient {
public:
    RawClient();
    void attach(PbxSim& sim) { sim_ = &sim; }
    std::uint16_t eventPort() const { return events_.localEndpoint().port; }

    // Sends "CENTR " + path + "\r\n\r\n" on a new connection; the command port's answer.
    std::string command(const std::string& path, platform::Ipv4 at = platform::Ipv4::loopback());
    // Sends raw bytes on one connection and returns the answer.
    std::string rawRequest(const std::string& bytes, platform::Ipv4 at = platform::Ipv4::loopback());
    // Every frame that arrived, after pumping the exchange.
    std::vector<ParsedFrame> frames();
    // Logs in and returns the accepted reply's frame.
    ParsedFrame login(const std::string& user, const std::string& password);
    // The path of a command of this client's login: "/F" + tid + op + code + rest.
    std::string path(char op, const std::string& rest) const;

    int terminalId = 0;
    std::string code;

private:
    void pump(int rounds = 5);
    PbxSim* sim_ = nullptr;
    platform::UdpSocket events_;
};

}  // namespace pbxsim::test
