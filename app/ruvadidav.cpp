// The screen saver as users run it: on the display through the SDL driver. Without one
// (a build without SDL) it can only run headless, for checks, when asked to.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "drivers/headless/HeadlessDriver.h"
#include "framework/Frame.h"
#include "module_image.h"
#include "task.h"
#ifdef RUVA_HAVE_SDL
#include "drivers/sdl/SdlDriver.h"
#endif

int main(int argc, char** argv) {
#ifdef RUVA_HAVE_SDL
    // A screen-saver host's words (-root, -window-id ID) are for the driver, not the saver.
    platform::SdlOptions sdlOptions;
    std::string error;
    if (!platform::ParseHostArguments(argc, argv, sdlOptions, error)) {
        std::fprintf(stderr, "ruvadidav: %s\n", error.c_str());
        return 2;
    }
#endif
    std::string tail = platform::CommandTail(argc, argv);
    const char* driverName = std::getenv("RUVADIDAV_DRIVER");
    if (driverName && std::strcmp(driverName, "headless") == 0) {
        // No user and no time: the session ends as soon as the program waits.
        platform::HeadlessOptions options;
        options.endMs = 0;
        platform::HeadlessDriver driver(options);
        return platform::RunTask(driver, EmbeddedModule(), SaverMain, tail);
    }
#ifdef RUVA_HAVE_SDL
    std::unique_ptr<platform::Driver> driver =
        platform::DisplayAvailable() ? platform::MakeSdlDriver(sdlOptions) : nullptr;
    if (driver) return platform::RunTask(*driver, EmbeddedModule(), SaverMain, tail);
    std::fprintf(stderr, "ruvadidav: cannot open the display; use ruvadidav-preview to render the saver to a picture\n");
    return 1;
#else
    std::fprintf(stderr, "ruvadidav: needs a display; use ruvadidav-preview to render the saver to a picture\n");
    return 1;
#endif
}
