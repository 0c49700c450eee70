// The screen saver as users run it: on the display through the SDL driver, in a window of
// its own or in the window a screen-saver host gives it. RUVADIDAV_DRIVER=headless runs it
// without a display, for checks: the session then ends as soon as the program waits.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "HostOptions.h"
#include "drivers/SignalWatch.h"
#include "drivers/headless/HeadlessDriver.h"
#include "framework/Frame.h"
#include "module_image.h"
#include "task.h"
#include "task/RunTask.h"
#ifdef RUVA_HAVE_SDL
#include "drivers/sdl/SdlDriver.h"
#endif

namespace {

const char kNoDisplay[] = "ruvadidav: needs a display; use ruvadidav-preview to render the saver to a picture\n";

int RunHeadless(const std::string& tail, const platform::TaskOptions& taskOptions) {
    platform::HeadlessOptions options;
    options.endMs = 0;
    platform::HeadlessDriver driver(options);
    return platform::RunTask(driver, EmbeddedModule(), SaverMain, tail, taskOptions);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a SIGTERM while the display is being set up (which takes a while) must
    // end the session the clean way too, not kill the process before its handlers are in.
    platform::SignalWatch::Install();
#ifdef RUVA_HAVE_SDL
    // A screen-saver host's words (-root, -window-id ID) are for the driver, not the saver.
    platform::SdlOptions sdlOptions;
    std::string error;
    if (!platform::ParseHostArguments(argc, argv, sdlOptions, error)) {
        std::fprintf(stderr, "ruvadidav: %s\n", error.c_str());
        return 1;
    }
#endif
    std::string tail = platform::CommandTail(argc, argv);
    platform::TaskOptions taskOptions;
#ifdef RUVA_HAVE_SDL
    // In a host's window the rest of the command line is the saver's settings for this
    // run; the host means the saver, whose window is one per monitor, each with no lock.
    if (sdlOptions.embedded) {
        if (!ParseHostOptions(argc, argv, taskOptions.profile, error)) {
            std::fprintf(stderr, "ruvadidav: %s\n", error.c_str());
            return 1;
        }
        taskOptions.instanceLock = false;
        tail = "/s";
    }
#endif
    const char* env = std::getenv("RUVADIDAV_DRIVER");
    std::string driverName = env ? env : "";
    if (driverName == "headless") return RunHeadless(tail, taskOptions);
    if (!driverName.empty() && driverName != "sdl") {
        std::fprintf(stderr, "ruvadidav: RUVADIDAV_DRIVER must be \"sdl\" or \"headless\", not \"%s\"\n",
                     driverName.c_str());
        return 1;
    }
#ifdef RUVA_HAVE_SDL
    // The saver's window over an X11 desktop: SDL's video and the desktop's picture start on
    // threads of their own, and the saver's first timer period runs while they end. A display
    // that does not open is then said so when the window is first needed.
    bool ahead = !sdlOptions.embedded && platform::AsksForSaverMode(tail) && platform::StartSaverDisplay();
    // Asked for by name, the driver is tried even where no display seems to be, and says
    // itself why it cannot start.
    std::string why;
    if (driverName.empty() && !sdlOptions.embedded && !ahead && !platform::DisplayAvailable(&why)) {
        // A display that is named but does not open is the user's to mend: say why.
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
            std::fprintf(stderr, "ruvadidav: cannot open the display: %s\n", why.c_str());
        else
            std::fputs(kNoDisplay, stderr);
        return 1;
    }
    std::unique_ptr<platform::Driver> driver = platform::MakeSdlDriver(sdlOptions);
    if (!driver) return 1;
    if (sdlOptions.embedded) {
        int width = 0, height = 0;
        driver->ScreenSize(width, height);
        LimitSizesToWindow(width, height, taskOptions.profile);
    }
    int code = platform::RunTask(*driver, EmbeddedModule(), SaverMain, tail, taskOptions);
    driver.reset();
    // A host's hack that SIGTERM ends dies of it, once its files are whole and its windows
    // gone, so that the host does not take the end for a crash.
    if (sdlOptions.embedded) platform::SignalWatch::EndBySignal();
    return code;
#else
    std::fputs(kNoDisplay, stderr);
    return 1;
#endif
}
