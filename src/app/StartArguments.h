#pragma once
// The program's command-line switches: "/h" starts hidden (after the automatic login),
// "/debug" and "/filedebug" dump the PBX frames, and a "tel:" link is dialled once the user
// is logged in. The argument is compared as a whole; anything else is ignored.
#include <string>
#include <string_view>

namespace app {

struct StartArguments {
    bool startHidden = false;
    bool debugWindow = false;
    bool debugFile = false;
    std::string number;  // cleaned; empty when none
};

// `commandLine` as the system gives it: a program path in double quotes at its front is
// dropped with the blanks after it (an unquoted one is not).
StartArguments parseCommandLine(std::string_view commandLine);
// The argument after the program path.
StartArguments parseStartArgument(std::string_view argument);

}  // namespace app
