#pragma once
// A last line of defence for the tools that stand in for the exchange and the book server:
// on a machine with a real network they must listen on loopback only, unless told otherwise.
#include <string>
#include <vector>

#include "platform/Socket.h"

namespace platform {

// Names of the interfaces that are up and are not loopback. Empty inside a private network
// namespace that has only loopback (and on platforms where this cannot be asked).
std::vector<std::string> nonLoopbackInterfaces();

// True when listening on `address` could reach another machine: the address is not in
// 127.0.0.0/8 and some interface other than loopback is up.
bool listensBeyondLoopback(Ipv4 address);

// The message a tool prints when it refuses to listen beyond loopback.
std::string beyondLoopbackMessage(const std::string& tool, Ipv4 address);

}  // namespace platform
