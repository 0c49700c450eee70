// SIGTERM and SIGINT as a request to end the session. The handler only sets a flag and
// writes a byte to a pipe, so that a wait on the pipe wakes at once: a signal that arrives
// just before the wait starts is not lost. A second signal, when the first was not heard,
// ends the process the default way.
#pragma once

namespace platform {

class SignalWatch {
public:
    // Installs the handlers once per process; later calls do nothing. False when the pipe
    // cannot be made (the signals then keep their default action, which also ends us).
    static bool Install();
    // The end of the pipe to wait on; -1 before Install.
    static int ReadFd();
    // A terminating signal arrived.
    static bool Raised();
    // The signal that arrived (SIGTERM or SIGINT); 0 when none did.
    static int Signal();
    // Ends the process by the signal that arrived, the default way, as a program that
    // kept no handler would end: its parent hears "killed by SIGTERM". Returns only when
    // no signal arrived.
    static void EndBySignal();
    // Empties the pipe after a wake-up.
    static void Drain();
    // Forgets a request to end, as if no signal had come, so that the next one is heard as
    // a first: for tests that raise signals one after another in one process.
    static void Reset();
};

}  // namespace platform
