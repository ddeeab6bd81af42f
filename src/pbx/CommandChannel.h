#pragma once
// Where the command queue hands its texts: the PBX's command connection (Tcp_conn) in the
// program, a recorder in tests.
#include <cstddef>

namespace pbx {

class CommandChannel {
public:
    virtual ~CommandChannel() = default;
    // Takes up to `length` bytes (what fits); returns how many were taken.
    virtual int enqueue(const char* bytes, std::size_t length) = 0;
    // True when everything handed over has left.
    virtual bool nothingToSend() const = 0;
};

}  // namespace pbx
