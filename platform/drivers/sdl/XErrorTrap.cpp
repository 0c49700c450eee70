#include "drivers/sdl/XErrorTrap.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

bool gTrapped = false;

int CatchError(Display*, XErrorEvent*) {
    gTrapped = true;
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
    previous_ = XSetErrorHandler(CatchError);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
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
    installed = true;
}

}  // namespace platform
