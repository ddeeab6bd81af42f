#include "app/StartArguments.h"

#include "app/LoginInput.h"

namespace app {

StartArguments parseCommandLine(std::string_view commandLine)
{
    if (commandLine.starts_with('"')) {
        const std::size_t close = commandLine.find('"', 1);
        commandLine.remove_prefix(close == std::string_view::npos ? commandLine.size() : close + 1);
        const std::size_t text = commandLine.find_first_not_of(' ');
        commandLine.remove_prefix(text == std::string_view::npos ? commandLine.size() : text);
    }
    return parseStartArgument(commandLine);
}

StartArguments parseStartArgument(std::string_view argument)
{
    StartArguments out;
    if (argument == "/h") {
        out.startHidden = true;
    } else if (argument == "/debug") {
        out.debugWindow = true;
    } else if (argument == "/filedebug") {
        out.debugFile = true;
    } else if (argument.starts_with("tel:")) {
        out.number = normaliseNumber(argument.substr(4));
    }
    return out;
}

}  // namespace app
