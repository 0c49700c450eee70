#include "drivers/x11/XEmbedDriver.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "drivers/ScreenGeometry.h"
#include "drivers/SignalWatch.h"
#include "drivers/x11/DesktopCapture.h"
#include "drivers/x11/WindowIdMix.h"
#include "drivers/x11/XErrorTrap.h"
#include "drivers/x11/XPixelFormat.h"

namespace platform {

std::unique_ptr<XEmbedDriver> XEmbedDriver::Open(const EmbedTarget& target, std::unique_ptr<SoundPlayer> sound) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ruvadidav: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
        return nullptr;
    }
    auto driver = std::make_unique<XEmbedDriver>(display, target, std::move(sound));
    // A window id that names nothing is the caller's mistake: say so before the task starts.
    if (!driver->Attach()) return nullptr;
    return driver;
}

XEmbedDriver::XEmbedDriver(Display* display, const EmbedTarget& target, std::unique_ptr<SoundPlayer> sound)
    : display_(display), options_(target), sound_(std::move(sound)) {}

XEmbedDriver::~XEmbedDriver() {
    direct_.Detach();
    initial_ = {};
    screenMemory_.Use(nullptr);
    if (image_) XDestroyImage(image_);
    if (gc_) XFreeGC(display_, gc_);
    XCloseDisplay(display_);
}

bool XEmbedDriver::Attach() {
    if (visual_) return true;
    XErrorTrap::InstallConnectionLossHandler();
    target_ = options_.useRoot ? DefaultRootWindow(display_) : static_cast<Window>(options_.windowId);
    XWindowAttributes attributes;
    bool known = false;
    {
        XErrorTrap trap(display_);
        known = XGetWindowAttributes(display_, target_, &attributes) && !trap.Failed();
        // Only masks that many clients may share: no button presses, which the host takes.
        if (known) XSelectInput(display_, target_, StructureNotifyMask | ExposureMask);
        known = known && !trap.Failed();
    }
    if (!known) {
        std::fprintf(stderr, "ruvadidav: there is no window 0x%llx on the display\n",
                     static_cast<unsigned long long>(target_));
        return false;
    }
    // DirectColor visuals have the same channel masks; their colour map is the host's affair.
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) {
        std::fprintf(stderr, "ruvadidav: the window's visual has no colour channels (not TrueColor)\n");
        return false;
    }
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    return true;
}

bool XEmbedDriver::WindowExists() {
    XErrorTrap trap(display_);
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, target_, &attributes) && !trap.Failed();
}

void XEmbedDriver::Start(DisplayMode) {
    // The host's window is our screen whatever the mode asks: it decides what we cover.
    SignalWatch::Install();
    // Open attached already. Should the window go before we draw, the first
    // failed request is caught (XErrorTrap) and the next wait ends the session.
    if (!Attach()) return End(nullptr);
    gc_ = XCreateGC(display_, target_, 0, nullptr);
    initial_ = DesktopCapture::Read(display_, target_, {0, 0, width_, height_}, &screenMemory_);
    if (!direct_.Attach(display_, target_, &screenMemory_)) MakeImage();
}

void XEmbedDriver::MakeImage() {
    if (image_) XDestroyImage(image_);
    image_ = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, width_, height_, 32, 0);
    if (!image_) return End("cannot make an image of the window's size");
    // XDestroyImage frees the data with free(), so it comes from calloc: black at first.
    image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), height_));
    if (!image_->data) {
        XDestroyImage(image_);
        image_ = nullptr;
        End("out of memory for the window's picture");
    }
}

void XEmbedDriver::End(const char* why) {
    if (why) std::fprintf(stderr, "ruvadidav: %s\n", why);
    Push(InputEvent::EndSession);
}

void XEmbedDriver::Push(InputEvent::Kind kind) {
    if (kind == InputEvent::EndSession) {
        if (ended_) return;
        ended_ = true;
    }
    InputEvent event;
    event.kind = kind;
    event.timeMs = NowMs();
    pending_.push_back(event);
}

void XEmbedDriver::ScreenSize(int& width, int& height) {
    width = width_;
    height = height_;
}

// Handed over, not copied: the platform asks once, and a whole screen's picture kept here
// for nothing would be a sixth of the saver's memory.
Pixels XEmbedDriver::InitialPicture() { return std::move(initial_); }

uint64_t XEmbedDriver::NowMs() {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Ahead by the window's own number, so that savers started together in a host's windows,
// one per monitor, seed differently (the saver reads this clock only for its seed).
int64_t XEmbedDriver::CalendarTime() { return static_cast<int64_t>(std::time(nullptr)) + WindowIdMix(target_); }

void XEmbedDriver::HandleXEvent(const XEvent& e) {
    if (e.xany.window != target_) return;
    switch (e.type) {
        case ConfigureNotify:
            if (e.xconfigure.width == width_ && e.xconfigure.height == height_) break;
            width_ = e.xconfigure.width;
            height_ = e.xconfigure.height;
            if (!direct_.Attached()) MakeImage();
            Push(InputEvent::ScreenChanged);
            break;
        case Expose:
            // Without a copy of the picture, the platform composes the screen again; before
            // the first present it has all of it to present anyway.
            if (direct_.Attached()) {
                if (presented_ && e.xexpose.count == 0) Push(InputEvent::ScreenChanged);
                break;
            }
            PutArea({e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
            break;
        case DestroyNotify: End(nullptr); break;
        default: break;
    }
}

bool XEmbedDriver::WaitEvent(uint64_t deadlineMs, InputEvent& event) {
    // The platform draws again once this returns, maybe on pixels just presented.
    direct_.Settle();
    for (;;) {
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            HandleXEvent(e);
        }
        if (SignalWatch::Raised()) Push(InputEvent::EndSession);
        if (XErrorTrap::TakeLateError() && !WindowExists()) End("the window to draw in went away");
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        int timeout = -1;
        if (deadlineMs != kNoDeadline) {
            uint64_t now = NowMs();
            if (now >= deadlineMs) return false;
            timeout = static_cast<int>(std::min<uint64_t>(deadlineMs - now, INT_MAX));
        }
        pollfd watch[2] = {{ConnectionNumber(display_), POLLIN, 0}, {SignalWatch::ReadFd(), POLLIN, 0}};
        poll(watch, watch[1].fd >= 0 ? 2 : 1, timeout);
        SignalWatch::Drain();
    }
}

void XEmbedDriver::PutArea(const ScreenRect& rect) {
    if (!image_ || !gc_) return;
    ScreenRect r = ClipToScreen(rect, width_, height_);
    if (r.empty()) return;
    XPutImage(display_, target_, gc_, image_, r.left, r.top, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A round trip, as in the saver's own window: the picture is on the screen when Present
    // returns (a flush alone leaves the last part of a large image in flight, which another
    // client reading the screen then misses), and we do not run ahead of a busy server.
    XSync(display_, False);
}

void XEmbedDriver::Present(const Pixels& screen, const ScreenRect& rect) {
    if (direct_.Attached()) {
        presented_ = true;
        return direct_.Put(screen, rect, width_, height_);
    }
    if (!image_) return;
    ScreenRect r = ClipToScreen(rect, std::min(screen.width, width_), std::min(screen.height, height_));
    if (r.empty() || screen.data.size() < static_cast<size_t>(screen.width) * screen.height) return;
    XPixelFormat format(visual_->red_mask, visual_->green_mask, visual_->blue_mask);
    bool direct = format.IsXrgb() && image_->bits_per_pixel == 32 &&
                  image_->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = r.top; y < r.bottom; ++y) {
        if (direct) {
            std::copy(
                &screen.data[static_cast<size_t>(y) * screen.width + r.left],
                &screen.data[static_cast<size_t>(y) * screen.width + r.right],
                reinterpret_cast<uint32_t*>(image_->data + static_cast<size_t>(y) * image_->bytes_per_line) + r.left);
            continue;
        }
        for (int x = r.left; x < r.right; ++x) XPutPixel(image_, x, y, format.Pack(screen.at(x, y)));
    }
    PutArea(r);
}

bool XEmbedDriver::Fill(const ScreenRect& rect, uint32_t colour) {
    if (!direct_.Attached()) return false;
    presented_ = true;
    direct_.Fill(rect, colour, width_, height_);
    return true;
}

void XEmbedDriver::InitialCursorPos(int& x, int& y) {
    x = y = 0;
    Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int buttons;
    if (target_ && XQueryPointer(display_, target_, &root, &child, &rootX, &rootY, &winX, &winY, &buttons) &&
        width_ > 0 && height_ > 0) {
        x = std::clamp(winX, 0, width_ - 1);
        y = std::clamp(winY, 0, height_ - 1);
    }
}

// The host owns the pointer: we neither move nor hide it.
void XEmbedDriver::SetCursorPos(int, int) {}
void XEmbedDriver::ShowCursor(bool) {}

bool XEmbedDriver::PlaySound(const std::string& path) { return sound_ && sound_->Play(path); }

bool XEmbedDriver::SoundPlaying() { return sound_ && sound_->Playing(); }

}  // namespace platform
