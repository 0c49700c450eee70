// Chooses between our own SDL window and a window that a screen-saver host gives us.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "drivers/sdl/DesktopCapture.h"
#include "drivers/sdl/SdlDriver.h"
#include "drivers/sdl/SdlWindowDriver.h"
#include "drivers/sdl/XEmbedDriver.h"
#include "drivers/sdl/XErrorTrap.h"

namespace platform {

namespace {

bool StartVideo() {
    // Our own handlers turn SIGTERM and SIGINT into the end of the session (SignalWatch);
    // SDL's would race with them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver(const SdlOptions& options) {
    if (options.embedded) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "ruvadidav: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
            return nullptr;
        }
        return std::make_unique<XEmbedDriver>(display, options);
    }
    if (!StartVideo()) {
        std::fprintf(stderr, "ruvadidav: cannot open the display: %s\n", SDL_GetError());
        return nullptr;
    }
    // After SDL's start, so that a lost X connection ends us with a message of ours.
    if (SDL_GetCurrentVideoDriver() && SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        XErrorTrap::InstallConnectionLossHandler();
    return std::make_unique<SdlWindowDriver>();
}

Pixels CaptureDisplay(const ScreenRect& rect) { return DesktopCapture::ReadRoot(rect); }

bool DisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (!StartVideo()) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace platform
