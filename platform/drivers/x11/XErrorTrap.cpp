#include "drivers/x11/XErrorTrap.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

bool gTrapping = false;
bool gTrapped = false;
bool gLateError = false;

// Xlib's own handler ends the process at any protocol error; ours only remembers it.
int CatchError(Display*, XErrorEvent*) {
    (gTrapping ? gTrapped : gLateError) = true;
    return 0;
}

[[noreturn]] int ConnectionLost(Display*) {
    // Files are written whole or not at all (temporary file and rename), so ending here
    // loses nothing; exit() would run destructors that talk to the dead connection.
    static const char message[] = "ruvadidav: the connection to the display was lost\n";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    gTrapped = false;
    gTrapping = true;
    previous_ = XSetErrorHandler(CatchError);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    gTrapping = false;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::Failed() {
    XSync(display_, False);
    return gTrapped;
}

void XErrorTrap::InstallConnectionLossHandler() {
    static bool installed = false;
    if (installed) return;
    XSetIOErrorHandler(ConnectionLost);
    XSetErrorHandler(CatchError);
    installed = true;
}

bool XErrorTrap::TakeLateError() {
    bool seen = gLateError;
    gLateError = false;
    return seen;
}

}  // namespace platform
