#pragma once
// The command line of the bookserver program.
#include <optional>
#include <string>
#include <vector>

#include "bookserver/BookServer.h"

namespace bookserver {

struct Arguments {
    ServerOptions options;
    bool help = false;
    bool allowNetwork = false;  // listen beyond loopback on a machine with a network
};

extern const char* const kUsage;

// Nothing, with `error` set, when an argument is unknown or its value is wrong.
std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace bookserver
