#pragma once
// The file name of a program built beside the tests ("name.exe" on Windows).
#include <string>
#include <string_view>

namespace testing_support {

inline std::string programFile(std::string_view name)
{
#ifdef _WIN32
    return std::string(name) + ".exe";
#else
    return std::string(name);
#endif
}

}  // namespace testing_support
