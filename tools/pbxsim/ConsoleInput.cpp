#include "ConsoleInput.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#else
#include <poll.h>
#endif

namespace pbxsim {

#ifdef _WIN32

namespace {

// A pipe cannot be waited on; it is looked at this often until the time-out.
constexpr DWORD kPipeStepMs = 20;

bool pipeWaiting(HANDLE in, int timeoutMs)
{
    for (DWORD waited = 0;; waited += kPipeStepMs) {
        DWORD available = 0;
        if (!::PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) || available > 0) {
            return true;  // bytes to read, or the writer has gone (the read sees the end)
        }
        if (waited >= static_cast<DWORD>(timeoutMs)) {
            return false;
        }
        ::Sleep(std::min<DWORD>(kPipeStepMs, static_cast<DWORD>(timeoutMs) - waited));
    }
}

}  // namespace

bool inputWaiting(int timeoutMs)
{
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) {
        return true;  // no input at all: the read finds its end at once
    }
    DWORD mode = 0;
    if (::GetConsoleMode(in, &mode)) {
        // Signalled while input events wait; the read then waits for the line's end.
        return ::WaitForSingleObject(in, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
    }
    if (::GetFileType(in) == FILE_TYPE_PIPE) {
        return pipeWaiting(in, timeoutMs);
    }
    return true;  // a file or a device answers a read at once
}

#else

bool inputWaiting(int timeoutMs)
{
    pollfd in{0, POLLIN, 0};
    return ::poll(&in, 1, timeoutMs) > 0;  // an interruption (the stop signal) says no
}

#endif

}  // namespace pbxsim
