#pragma once
// The program's console: one line in, one answer out, the same actions as the library.
#include <string>
#include <string_view>

#include "PbxSim.h"

namespace pbxsim {

class Console {
public:
    // Executes one command line; the text to print (empty for a blank line).
    std::string execute(PbxSim& sim, std::string_view line);
    static std::string help();
    bool quitRequested() const { return quit_; }

private:
    static std::string status(PbxSim& sim);
    bool quit_ = false;
};

}  // namespace pbxsim
