// Chooses between our own SDL window and a window that a screen-saver host gives us.
#include <SDL.h>

#include <cstdio>

#include "drivers/sdl/SdlDriver.h"
#include "drivers/sdl/SdlSound.h"
#include "drivers/sdl/SdlWindowDriver.h"
#include "drivers/x11/DesktopCapture.h"
#include "drivers/x11/XEmbedDriver.h"
#include "drivers/x11/XErrorTrap.h"

namespace platform {

namespace {

bool StartVideo() {
    // Our own handlers turn SIGTERM and SIGINT into the end of the session (SignalWatch);
    // SDL's would race with them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Nothing names a display: asking SDL would only bring the Wayland library's complaint.
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL falls back to drawing off the screen, where nobody would see
    // the saver nor could end it; only a user who names such a driver gets it.
    const char* name = SDL_GetCurrentVideoDriver();
    bool invisible = name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, name) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no display (DISPLAY and WAYLAND_DISPLAY name none that opens)");
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver(const SdlOptions& options) {
    // The host's window is drawn in through Xlib alone; only the sound comes from SDL.
    if (options.embedded) return XEmbedDriver::Open({options.useRoot, options.windowId}, std::make_unique<SdlSound>());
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
