/*
 * Turns the bookserver command line into ServerOptions plus the help and network flags.
 * parseArguments walks the arguments in order, takes flags alone and hands each valued option the
 * next argument, which applyOption parses into the options. The first unknown name, missing value
 * or bad value stops parsing with a message in `error`.
 */
#include "bookserver/Arguments.h"

#include <charconv>

namespace bookserver {

const char* const kUsage =
    "Usage: bookserver [options]\n"
    "A global phone book server for Rovizov: keeps shared contacts and notes, sends them to\n"
    "every client that asks and tells each client that has them of every later change.\n"
    "\n"
    "Options:\n"
    "  --port N             TCP port to listen on (default 6589)\n"
    "  --address A.B.C.D    address to listen on (default 0.0.0.0, every interface)\n"
    "  --data FILE          file that keeps the contacts and notes (default bookserver.dat);\n"
    "                       every change rewrites it atomically\n"
    "  --version MAJ.MIN    protocol version to answer Hello with (default 1.0); any other\n"
    "                       version makes clients refuse the server\n"
    "  --allow-network      listen beyond loopback although this machine has a network\n"
    "                       (otherwise refused: run it inside tools/netns-run instead)\n"
    "  --help               show this text\n"
    "\n"
    "Results sent to clients: 0 done, 1 refused (a contact with the same first name, last\n"
    "name and company exists, or the change could not be saved), 2 no such contact.\n"
    "Stops on SIGINT or SIGTERM.\n";

namespace {

template <typename T>
bool parseNumber(std::string_view text, T& out)
{
    // Accepts only when from_chars consumes all of the text without overflow, so "12abc", " 12",
    // "+12" and values too big for T are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseVersion(std::string_view text, ServerOptions& o)
{
    // Splits at the first dot: "1.0" gives 1 and 0, while "1" and "1.2.3" are refused because the
    // minor part must be a whole number.
    const auto dot = text.find('.');
    return dot != std::string_view::npos && parseNumber(text.substr(0, dot), o.versionMajor) &&
           parseNumber(text.substr(dot + 1), o.versionMinor);
}

bool applyOption(const std::string& name, const std::string& value, ServerOptions& o)
{
    if (name == "--port") {
        // Port 0 is refused even though it parses.
        return parseNumber(value, o.listen.port) && o.listen.port != 0;
    }
    if (name == "--address") {
        const auto ip = platform::parseIpv4(value);
        // The address stays unchanged when the text is not a dotted IPv4 address.
        if (ip) {
            o.listen.address = *ip;
        }
        return ip.has_value();
    }
    if (name == "--data") {
        o.dataFile = value;
        return !value.empty();
    }
    if (name == "--version") {
        return parseVersion(value, o);
    }
    return false;
}

}  // namespace

std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::string& error)
{
    Arguments a;
    a.options.dataFile = "bookserver.dat";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Neither flag ends the loop, so a later bad option is still reported.
        if (name == "--help" || name == "-h") {
            a.help = true;
            continue;
        }
        if (name == "--allow-network") {
            a.allowNetwork = true;
            continue;
        }
        // Names are checked before any value is taken, so an unknown option is reported as unknown
        // rather than as a missing or bad value.
        if (name != "--port" && name != "--address" && name != "--data" && name != "--version") {
            error = "unknown option: " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + name;
            return std::nullopt;
        }
        // The next argument is taken as the value even when it starts with "--", so "--data
        // --port" sets the data file to "--port"; a repeated option keeps its last value.
        if (!applyOption(name, args[i + 1], a.options)) {
            error = "bad value for " + name + ": " + args[i + 1];
            return std::nullopt;
        }
        ++i;
    }
    return a;
}

}  // namespace bookserver
