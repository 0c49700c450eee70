#include "drivers/SignalWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gRaised = 0;

void OnSignal(int signal) {
    // A second signal means the first was not heard (the program hangs somewhere): the
    // default action ends the process then.
    if (gRaised) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    int saved = errno;
    gRaised = signal;
    char byte = 1;
    // A full pipe already wakes the waiter; the result does not matter.
    [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool SignalWatch::Install() {
    if (gPipe[0] >= 0) return true;
    if (pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call that the signal interrupts returns, which wakes it too.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
}

int SignalWatch::ReadFd() { return gPipe[0]; }

bool SignalWatch::Raised() { return gRaised != 0; }

int SignalWatch::Signal() { return gRaised; }

void SignalWatch::EndBySignal() {
    int signal = gRaised;
    if (!signal) return;
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void SignalWatch::Drain() {
    if (gPipe[0] < 0) return;
    char buffer[64];
    while (read(gPipe[0], buffer, sizeof buffer) > 0) {
    }
}

void SignalWatch::Reset() {
    gRaised = 0;
    Drain();
}

}  // namespace platform
