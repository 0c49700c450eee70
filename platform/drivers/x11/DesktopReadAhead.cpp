#include "drivers/x11/DesktopReadAhead.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "drivers/x11/DesktopCapture.h"

namespace platform {

namespace {

struct ReadAhead {
    std::thread thread;
    std::promise<void> ended;
    std::shared_future<void> finished;
    XScreenShape shape;
    XShmPixelMemory memory;
    Pixels picture;  // of shape.root, in memory
    bool begun = false;
    // A process that ends before the picture is taken (no window was made) waits for the
    // read, which a joinable thread left at the exit would turn into an abort.
    ~ReadAhead() {
        if (thread.joinable()) thread.join();
    }
};

ReadAhead& State() {
    static ReadAhead state;
    return state;
}

bool Same(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool DesktopReadAhead::IsLocal(const char* display) {
    if (!display) return false;
    const char* colon = std::strrchr(display, ':');
    if (!colon || colon[1] == '\0') return false;
    size_t host = static_cast<size_t>(colon - display);
    return host == 0 || (host == 4 && std::strncmp(display, "unix", 4) == 0) || display[0] == '/';
}

void DesktopReadAhead::Begin() {
    ReadAhead& state = State();
    // Xlib's error handler is one for the process, and SDL sets its own while it starts: a
    // protocol error of the read (shared memory that a server elsewhere cannot attach)
    // could then reach the wrong one. A local server attaches; a remote one is read when
    // the window is made, as before.
    if (state.begun || !IsLocal(std::getenv("DISPLAY"))) return;
    state.begun = true;
    // Xlib is used from more than one thread from now on: it must know before its first call.
    XInitThreads();
    state.finished = state.ended.get_future().share();
    state.thread = std::thread([&state] {
        if (Display* display = XOpenDisplay(nullptr)) {
            state.shape = XScreenShape::Read(display);
            state.picture = DesktopCapture::Read(display, DefaultRootWindow(display), state.shape.root, &state.memory);
            state.memory.Use(nullptr);
            XCloseDisplay(display);
        }
        state.ended.set_value();
    });
}

std::shared_future<void> DesktopReadAhead::Finished() { return State().finished; }

XShmPixelMemory* DesktopReadAhead::Memory() { return &State().memory; }

XScreenShape DesktopReadAhead::Shape() {
    ReadAhead& state = State();
    if (!state.finished.valid()) return XScreenShape::Read();
    state.finished.wait();
    return state.shape;
}

Pixels DesktopReadAhead::Take(const ScreenRect& rect) {
    ReadAhead& state = State();
    if (!state.begun) return DesktopCapture::ReadRoot(rect, &state.memory);
    if (state.thread.joinable()) state.thread.join();
    Pixels picture = std::move(state.picture);
    state.picture = {};
    ScreenRect read = state.shape.root;
    state.shape.root = {};
    // No second read: SDL's video may be starting on its thread meanwhile. A part other than
    // the one read, or a read that failed, leaves the plain desktop.
    return Same(read, rect) ? std::move(picture) : Pixels{};
}

}  // namespace platform
