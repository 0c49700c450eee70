// Chooses between our own SDL window and a window that a screen-saver host gives us.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <thread>

#include "drivers/sdl/SdlDriver.h"
#include "drivers/sdl/SdlSound.h"
#include "drivers/sdl/SdlWindowDriver.h"
#include "drivers/x11/DesktopCapture.h"
#include "drivers/x11/DesktopReadAhead.h"
#include "drivers/x11/XConnectionProbe.h"
#include "drivers/x11/XEmbedDriver.h"
#include "drivers/x11/XErrorTrap.h"

namespace platform {

namespace {

bool TryVideo(const char* asked) {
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
    if (TryVideo(asked)) return true;
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!x || !*x || (wayland && *wayland)) return false;
    // SDL says only that the X display did not open: say why. A server that is there but
    // refused us, or would not take us, may be busy for a moment (it has all the clients it
    // takes): once more, after a pause.
    XConnectionProbe::Result result = XConnectionProbe::Probe(x);
    if (result == XConnectionProbe::Result::Reached || result == XConnectionProbe::Result::Refused) {
        SDL_Delay(1000);
        if (TryVideo(asked)) return true;
    }
    SDL_SetError("%s", XConnectionProbe::Why(x).c_str());
    return false;
}

// After SDL's start, so that a lost X connection ends us with a message of ours.
void TrapConnectionLoss() {
    if (SDL_GetCurrentVideoDriver() && SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        XErrorTrap::InstallConnectionLossHandler();
}

// SDL's video started on a thread of its own (StartSaverDisplay). Its 20 to 25 ms, most of
// them libX11's compose table, stood before the saver's first timer period; nothing calls
// SDL from elsewhere until the thread is joined.
struct VideoThread {
    std::thread thread;
    bool started = false;
    std::string why;
    // A process that ends before the driver needed the video (a second saver) waits for it:
    // a joinable thread left at the exit would abort it.
    ~VideoThread() {
        if (thread.joinable()) thread.join();
    }
};

VideoThread& Video() {
    static VideoThread video;
    return video;
}

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver(const SdlOptions& options) {
    // The host's window is drawn in through Xlib alone; only the sound comes from SDL.
    if (options.embedded) return XEmbedDriver::Open({options.useRoot, options.windowId}, std::make_unique<SdlSound>());
    if (!VideoStarting()) {
        if (!StartVideo()) {
            std::fprintf(stderr, "ruvadidav: cannot open the display: %s\n", SDL_GetError());
            return nullptr;
        }
        TrapConnectionLoss();
    }
    return std::make_unique<SdlWindowDriver>();
}

bool StartSaverDisplay() {
    // SDL takes X11 when asked for it, or when no Wayland display is named (StartVideo).
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    bool x11 = asked ? SDL_strcasecmp(asked, "x11") == 0 : !(wayland && *wayland);
    if (!x11 || !DesktopReadAhead::IsLocal(SDL_getenv("DISPLAY")) || Video().thread.joinable()) return false;
    DesktopReadAhead::Begin();
    // SDL's clock starts here, not in a race between the two threads: NowMs() reads it
    // while the video starts.
    SDL_GetTicks64();
    VideoThread& video = Video();
    // After the read: both at once, each took twice as long, and the read alone stands
    // before the saver's timer.
    video.thread = std::thread([&video, read = DesktopReadAhead::Finished()] {
        if (read.valid()) read.wait();
        video.started = StartVideo();
        if (!video.started) video.why = SDL_GetError();
    });
    return true;
}

bool VideoStarting() { return Video().thread.joinable(); }

bool JoinVideo(std::string& why) {
    VideoThread& video = Video();
    if (!video.thread.joinable()) return true;
    video.thread.join();
    if (!video.started) {
        why = video.why;
        return false;
    }
    TrapConnectionLoss();
    return true;
}

Pixels CaptureDisplay(const ScreenRect& rect) { return DesktopCapture::ReadRoot(rect); }

// The video stays started: the driver made next uses it, and starting SDL's video again
// (a new connection to the display, its extensions asked anew) would cost the start-up
// tens of milliseconds.
bool DisplayAvailable(std::string* why) {
    if (StartVideo()) return true;
    if (why) *why = SDL_GetError();
    return false;
}

}  // namespace platform
