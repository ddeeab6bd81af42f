#pragma once
// Waiting for the console's next line in short steps, so that the program can look at its stop
// flag (Ctrl-C) between them instead of sitting in a read.

namespace pbxsim {

// Waits up to `timeoutMs` for standard input to have something to read, or to have ended.
// True: a read comes back without waiting for more input (a console may still wait for the
// rest of a line the user has begun; Ctrl-C ends that read). False: nothing yet.
bool inputWaiting(int timeoutMs);

}  // namespace pbxsim
