#include "drivers/sdl/SdlWindowDriver.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "drivers/ScreenGeometry.h"
#include "drivers/SignalWatch.h"
#include "drivers/sdl/KeyMap.h"
#include "drivers/sdl/SdlDriver.h"
#include "drivers/sdl/TypedText.h"
#include "drivers/x11/DesktopReadAhead.h"
#include "drivers/x11/XIdleWait.h"
#include "drivers/x11/XInputThrottle.h"
#include "drivers/x11/XScreenShape.h"

namespace platform {

namespace {

constexpr int kDesktopWidth = 640;
constexpr int kDesktopHeight = 480;

std::vector<ScreenRect> DisplayBounds() {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
    }
    return displays;
}

bool Same(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Every head the server knows of, whatever lists it: SDL asks RandR alone.
ScreenLayout ReadLayout() {
    XScreenShape x = XScreenShape::Read();
    return LayoutOfHeads(DisplayBounds(), x.heads, x.root);
}

}  // namespace

SdlWindowDriver::SdlWindowDriver() = default;

SdlWindowDriver::~SdlWindowDriver() {
    // No SDL call while its video may still be starting on its thread.
    std::string why;
    if (windowPending_) JoinVideo(why);
    StopSignalBridge();
    SDL_SetEventFilter(nullptr, nullptr);
    CloseOutputs();
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindowDriver::Start(DisplayMode mode) {
    mode_ = mode;
    // SDL's video may still be starting (StartSaverDisplay): the screen's shape and the
    // desktop's picture come through Xlib now, the window once it is needed.
    if (mode == DisplayMode::Saver && VideoStarting()) {
        x11_ = true;
        shape_ = DesktopReadAhead::Shape();
        shapeRead_ = true;
        if (TakeShape(LayoutOfHeads({}, shape_.heads, shape_.root))) initial_ = DesktopReadAhead::Take(bounds_);
        windowPending_ = true;
        return;
    }
    StartWindow();
}

void SdlWindowDriver::FinishStart() {
    if (!windowPending_) return;
    windowPending_ = false;
    std::string why;
    if (!JoinVideo(why)) {
        // As the program says it when the display does not open before the task starts.
        std::fprintf(stderr, "ruvadidav: cannot open the display: %s\n", why.c_str());
        std::exit(1);
    }
    StartWindow();
    if (window_ && cursorShown_) SDL_ShowCursor(SDL_ENABLE);
}

bool SdlWindowDriver::TakeShape(const ScreenLayout& layout) {
    bounds_ = layout.covered;
    monitors_ = layout.monitors;
    width_ = bounds_.right - bounds_.left;
    height_ = bounds_.bottom - bounds_.top;
    return !bounds_.empty();
}

void SdlWindowDriver::StartWindow() {
    const char* video = SDL_GetCurrentVideoDriver();
    x11_ = video && SDL_strcmp(video, "x11") == 0;
    wayland_ = video && SDL_strcmp(video, "wayland") == 0;
    // The window surface (shared memory under X11) is far cheaper than a renderer for the
    // small rectangles we present; the hint must be set before the window is made. The
    // saver's window under X11 skips even that copy (XDirectPresenter). SDL's Wayland
    // driver has no window surface without a renderer: there we present through textures.
    if (!wayland_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A close request of the window manager is the task's to answer (the saver asks for its
    // password first), not the end of the session that SDL would make of it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    StartSignalBridge();
    // Before any window: the filter counts every input event that enters SDL's queue.
    SDL_SetEventFilter(FilterInput, this);
    if (mode_ == DisplayMode::Saver)
        StartSaver();
    else
        StartDesktop();
    if (!window_) return;
    ThrottleInput();
    SDL_StartTextInput();
}

void SdlWindowDriver::StartSaver() {
    SDL_DisableScreenSaver();
    if (wayland_) return StartOutputs();
    if (shapeRead_) {
        // What SDL lists (RandR) joins what Xlib said at the start; should it reach past that,
        // the platform learns of the larger screen as of any change.
        ScreenRect before = bounds_;
        if (!TakeShape(LayoutOfHeads(DisplayBounds(), shape_.heads, shape_.root))) return Fail("no display to cover");
        if (!Same(before, bounds_)) Push(InputEvent::ScreenChanged, NowMs());
    } else {
        if (!TakeShape(ReadLayout())) return Fail("no display to cover");
        // The desktop is read (or its reading, begun at the start, ends) before our window
        // covers it.
        if (x11_) initial_ = DesktopReadAhead::Take(bounds_);
    }
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow("Ruvadidav", bounds_.left, bounds_.top, width_, height_, flags);
    if (!window_) return Fail("cannot make the saver window");
    SDL_RaiseWindow(window_);
    SDL_ShowCursor(SDL_DISABLE);
    if (x11_) {
        AttachDirect();
        // A flood may come while we wait for the focus.
        ThrottleInput();
        // The wait for the focus, which the grab needs, is the first wait's: the saver's
        // timer runs meanwhile, and its first period is time enough.
        grabPending_ = true;
        return;
    }
    ForgetFirstExposure();
}

void SdlWindowDriver::ForgetFirstExposure() {
    // The window's first exposure, from its mapping, asks for nothing: the platform presents
    // the whole screen first. Taken as a request to compose the screen again it would cost
    // a second whole-screen picture for a moment.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

void SdlWindowDriver::AttachDirect() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        direct_.Attach(info.info.x11.display, info.info.x11.window, DesktopReadAhead::Memory());
        xDisplay_ = info.info.x11.display;
    }
}

void SdlWindowDriver::Grab() {
    // SDL grabs only while the window has the input focus; ask for it and give the server a
    // moment to answer, keeping every event in SDL's queue.
    SDL_SetWindowInputFocus(window_);
    for (int i = 0; i < 500 && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS); ++i) {
        SDL_PumpEvents();
        SDL_Delay(1);
    }
    // SDL keeps the grab flag whatever the server answers, but leaves a refusal in its error
    // text. Without the focus yet (a slow server, no window manager to hand it over) SDL
    // grabs as soon as the focus comes: that is no failure.
    SDL_ClearError();
    SDL_SetWindowGrab(window_, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    const char* error = SDL_GetError();
    if (error && *error) std::fprintf(stderr, "ruvadidav: could not grab the keyboard and pointer: %s\n", error);
}

void SdlWindowDriver::RetakeFocus() {
    // SDL gives up its grab with the focus. Asking for the focus again brings the grab back
    // with it, as soon as the server hands the focus over; nothing here waits for that.
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void SdlWindowDriver::StartDesktop() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_EnableScreenSaver();
    width_ = kDesktopWidth;
    height_ = kDesktopHeight;
    SDL_DisplayMode display;
    if (SDL_GetDesktopDisplayMode(0, &display) == 0)
        scale_ = DesktopScale(display.w, display.h, kDesktopWidth, kDesktopHeight);
    window_ = SDL_CreateWindow("Ruvadidav", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale_,
                               height_ * scale_, SDL_WINDOW_SHOWN);
    if (!window_) return Fail("cannot make the desktop window");
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    bounds_ = {x, y, x + width_ * scale_, y + height_ * scale_};
    if (!wayland_) return;
    auto texture = std::make_unique<TexturePresenter>();
    if (!texture->Attach(window_, {0, 0, width_, height_})) return Fail("cannot present in the desktop window");
    textures_.push_back(std::move(texture));
}

void SdlWindowDriver::StartOutputs() {
    // A Wayland client cannot place a window, and a full-screen one fills a single output:
    // so one window for each output, each showing its part of the screen.
    displays_ = DisplayBounds();
    bounds_ = UnionOfDisplays(displays_);
    if (bounds_.empty()) return Fail("no display to cover");
    width_ = bounds_.right - bounds_.left;
    height_ = bounds_.bottom - bounds_.top;
    monitors_.clear();
    for (size_t i = 0; i < displays_.size(); ++i) {
        const ScreenRect& d = displays_[i];
        int at = SDL_WINDOWPOS_UNDEFINED_DISPLAY(static_cast<int>(i));
        SDL_Window* window = SDL_CreateWindow("Ruvadidav", at, at, d.right - d.left, d.bottom - d.top,
                                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
        if (!window) return Fail("cannot make the saver window");
        if (window_)
            outputs_.push_back(window);
        else
            window_ = window;
        auto texture = std::make_unique<TexturePresenter>();
        ScreenRect part = {d.left - bounds_.left, d.top - bounds_.top, d.right - bounds_.left, d.bottom - bounds_.top};
        monitors_.push_back(part);
        if (!texture->Attach(window, part)) return Fail("cannot present in the saver window");
        textures_.push_back(std::move(texture));
    }
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlWindowDriver::CloseOutputs() {
    textures_.clear();
    for (SDL_Window* window : outputs_) SDL_DestroyWindow(window);
    outputs_.clear();
}

TexturePresenter* SdlWindowDriver::TextureOf(uint32_t windowId) {
    for (auto& texture : textures_)
        if (SDL_GetWindowID(texture->Window()) == windowId) return texture.get();
    return nullptr;
}

void SdlWindowDriver::Fail(const char* what) {
    std::fprintf(stderr, "ruvadidav: %s: %s\n", what, SDL_GetError());
    // The task ends at its first wait instead of running blind.
    Push(InputEvent::EndSession, NowMs());
}

void SdlWindowDriver::ScreenSize(int& width, int& height) {
    width = width_;
    height = height_;
}

// Handed over, not copied: the platform asks once, and a whole screen's picture kept here
// for nothing would be a sixth of the saver's memory.
Pixels SdlWindowDriver::InitialPicture() { return std::move(initial_); }

uint64_t SdlWindowDriver::NowMs() { return SDL_GetTicks64(); }

int64_t SdlWindowDriver::CalendarTime() { return static_cast<int64_t>(std::time(nullptr)); }

bool SdlWindowDriver::WaitEvent(uint64_t deadlineMs, InputEvent& event) {
    FinishStart();
    // The platform draws again once this returns, maybe on pixels just presented.
    direct_.Settle();
    ThrottleInput();
    if (grabPending_) {
        grabPending_ = false;
        Grab();
        ForgetFirstExposure();
    }
    // SDL's wait looks at the display before it sleeps, so a batch is taken here only after
    // an event, for what came with it, or once the deadline has come.
    bool take = false;
    for (;;) {
        // A signal goes ahead of whatever input waits: the session ends now, not after a
        // backlog that may take long to work through.
        if (SignalWatch::Raised()) Push(InputEvent::EndSession, NowMs());
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        bool due = deadlineMs != kNoDeadline && NowMs() >= deadlineMs;
        if (take || due) {
            take = (take || !Quiet()) && TakeBatch();
            if (take) continue;
            if (due) return false;
        }
        SDL_Event e;
        int got = 0;
        if (deadlineMs == kNoDeadline) {
            got = SDL_WaitEvent(&e);
            // A wait that fails would fail again at once: end rather than spin.
            if (!got) {
                Fail("waiting for input failed");
                continue;
            }
        } else {
            uint64_t now = NowMs();
            if (now >= deadlineMs) continue;
            int timeout = static_cast<int>(std::min<uint64_t>(deadlineMs - now, INT_MAX));
            // Nothing in SDL's queue nor on the display's connection: no SDL needed to wait.
            if (!take && xDisplay_ && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
                XIdleWait::Idle(xDisplay_, wakeFd_, timeout)) {
                if (NowMs() >= deadlineMs) return false;
                continue;
            }
            got = SDL_WaitEventTimeout(&e, timeout);
            // SDL looked for events last thing before it gave up.
            if (!got && NowMs() >= deadlineMs) return false;
        }
        if (got) {
            Take(e);
            take = true;
        }
    }
}

namespace {

// Input that may be dropped under a flood; SDL_QUIT, window and display events never are.
bool IsInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return true;
        default: return false;
    }
}

// Input in SDL's queue beyond which more is dropped as it comes. SDL's own bound (65535) is
// far too late: the program would need seconds to work through that, and once SDL's queue
// is full it drops what the user types after the flood.
constexpr int kQueuedInputLimit = 512;

}  // namespace

void SdlWindowDriver::ThrottleInput() {
    if (throttled_ || !window_) return;
    throttled_ = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        XInputThrottle::Install(info.info.x11.display);
}

int SdlWindowDriver::FilterInput(void* self, SDL_Event* e) {
    if (!IsInput(*e)) return 1;
    auto* driver = static_cast<SdlWindowDriver*>(self);
    if (driver->queuedInput_ >= kQueuedInputLimit) return 0;
    ++driver->queuedInput_;
    return 1;
}

bool SdlWindowDriver::Quiet() {
    // SDL does some work of its own in its pump, on its clock (a change of focus it holds
    // back for a moment): it still gets a pump this often.
    constexpr uint64_t kPumpAtLeastEveryMs = 200;
    return xDisplay_ && NowMs() - lastPumpMs_ < kPumpAtLeastEveryMs &&
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
           XIdleWait::Idle(xDisplay_, wakeFd_, 0);
}

bool SdlWindowDriver::TakeBatch() {
    // One bounded batch a turn, so that the program answers (and hears a signal) between
    // batches however much input waits.
    constexpr int kBatch = 128;
    lastPumpMs_ = NowMs();
    SDL_PumpEvents();
    SDL_Event batch[kBatch];
    int n = SDL_PeepEvents(batch, kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < n; ++i) Take(batch[i]);
    return n > 0;
}

void SdlWindowDriver::Take(const SDL_Event& e) {
    if (IsInput(e)) --queuedInput_;
    Translate(e);
}

void SdlWindowDriver::Push(InputEvent::Kind kind, uint64_t timeMs) {
    if (kind == InputEvent::EndSession) {
        if (ended_) return;
        ended_ = true;
    }
    InputEvent event;
    event.kind = kind;
    event.timeMs = timeMs;
    // The end of the session goes ahead of the input that waits.
    if (kind == InputEvent::EndSession)
        pending_.push_front(event);
    else
        pending_.push_back(event);
}

void SdlWindowDriver::PushPointer(InputEvent::Kind kind, uint64_t timeMs, int x, int y, int button, uint32_t windowId) {
    // A window of one output among several shows a part of the screen away from its corner.
    if (TexturePresenter* texture = TextureOf(windowId)) {
        x += texture->Part().left * scale_;
        y += texture->Part().top * scale_;
    }
    InputEvent event;
    event.kind = kind;
    event.timeMs = timeMs;
    event.x = std::clamp(x / scale_, 0, width_ - 1);
    event.y = std::clamp(y / scale_, 0, height_ - 1);
    event.button = button;
    pending_.push_back(event);
}

void SdlWindowDriver::PushKey(InputEvent::Kind kind, uint64_t timeMs, uint16_t vk, bool repeat) {
    InputEvent key;
    key.kind = kind;
    key.timeMs = timeMs;
    key.vk = vk;
    key.repeat = repeat;
    pending_.push_back(key);
}

void SdlWindowDriver::Translate(const SDL_Event& e) {
    // SDL stamps events with its 32-bit tick: put it back on the 64-bit clock, as the
    // latest time with those low bits.
    const uint64_t now = NowMs();
    const uint64_t t = now - static_cast<uint32_t>(static_cast<uint32_t>(now) - e.common.timestamp);
    switch (e.type) {
        case SDL_QUIT: Push(InputEvent::EndSession, t); break;
        case SDL_WINDOWEVENT:
            // The saver's window covers the screen: closing it is one more way the user asks the
            // saver to end. The desktop's window is the whole session.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                Push(mode_ == DisplayMode::Saver ? InputEvent::CloseRequest : InputEvent::EndSession, t);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Push(InputEvent::FocusGained, t);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Push(InputEvent::FocusLost, t);
                // Only X11 has a grab to keep; Wayland gives no program the focus of another.
                if (mode_ == DisplayMode::Saver && window_ && x11_) RetakeFocus();
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && !textures_.empty()) {
                if (TexturePresenter* texture = TextureOf(e.window.windowID)) texture->Repaint();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && window_) {
                // The surface keeps its picture; showing it again is all an exposure needs.
                // Presenting directly keeps none: the platform composes the screen again,
                // which is what a change of the screen makes it do. Before the first present
                // (the window's mapping) the platform has all of it to present anyway.
                if (!direct_.Attached())
                    SDL_UpdateWindowSurface(window_);
                else if (presented_)
                    Push(InputEvent::ScreenChanged, t);
            }
            break;
        case SDL_DISPLAYEVENT: FollowDisplays(); break;
        case SDL_MOUSEMOTION:
            PushPointer(InputEvent::MouseMove, t, e.motion.x, e.motion.y, 0, e.motion.windowID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The interface knows three buttons; the side buttons count as the middle one.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp, t, e.button.x,
                        e.button.y, button, e.button.windowID);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // The interface has no wheel: a turn of it is a click of the middle button, where the
            // pointer is, so that it ends the saver as any button does.
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            PushPointer(InputEvent::ButtonDown, t, x, y, 2, e.wheel.windowID);
            PushPointer(InputEvent::ButtonUp, t, x, y, 2, e.wheel.windowID);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            uint16_t vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            keyAwaitingText_ = e.type == SDL_KEYDOWN;
            PushKey(e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp, t, vk, e.key.repeat != 0);
            // SDL types no text for these keys; Windows makes a character of each press.
            if (uint8_t ch = ControlCharForKey(vk); ch && e.type == SDL_KEYDOWN) {
                InputEvent typed;
                typed.kind = InputEvent::Char;
                typed.timeMs = t;
                typed.ch = ch;
                pending_.push_back(typed);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // Text that no key press came before (a key that the server's keymap gained only for
            // a moment, as xdotool makes them, or an input method) gets a key press of its own:
            // every character the user types presses a key.
            bool keyed = keyAwaitingText_;
            keyAwaitingText_ = false;
            for (char c : AnsiFromUtf8(e.text.text)) {
                if (!keyed) PushKey(InputEvent::KeyDown, t, kVkUnassigned, false);
                InputEvent typed;
                typed.kind = c ? InputEvent::Char : InputEvent::Untypable;
                typed.timeMs = t;
                typed.ch = static_cast<uint8_t>(c);
                pending_.push_back(typed);
                if (!keyed) PushKey(InputEvent::KeyUp, t, kVkUnassigned, false);
            }
            break;
        }
        default: break;
    }
}

void SdlWindowDriver::FollowDisplays() {
    if (mode_ != DisplayMode::Saver || !window_) return;
    if (wayland_) {
        std::vector<ScreenRect> now = DisplayBounds();
        auto same = [](const ScreenRect& a, const ScreenRect& b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        if (now.empty() || std::equal(now.begin(), now.end(), displays_.begin(), displays_.end(), same)) return;
        // An output came or went: windows for the outputs there are now.
        CloseOutputs();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        StartOutputs();
        return Push(InputEvent::ScreenChanged, NowMs());
    }
    ScreenLayout layout = ReadLayout();
    ScreenRect all = layout.covered;
    if (all.empty()) return;
    monitors_ = layout.monitors;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    bool sameShape = all.left == bounds_.left && all.top == bounds_.top && all.right == bounds_.right &&
                     all.bottom == bounds_.bottom;
    if (sameShape && x == all.left && y == all.top && w == width_ && h == height_) return;
    bounds_ = all;
    SDL_SetWindowPosition(window_, all.left, all.top);
    if (sameShape) return;
    width_ = all.right - all.left;
    height_ = all.bottom - all.top;
    SDL_SetWindowSize(window_, width_, height_);
    Push(InputEvent::ScreenChanged, NowMs());
}

void SdlWindowDriver::Present(const Pixels& screen, const ScreenRect& rect) {
    FinishStart();
    if (!window_) return;
    presented_ = true;
    for (auto& texture : textures_) texture->Put(screen, rect);
    if (!textures_.empty()) return;
    if (direct_.Attached()) return direct_.Put(screen, rect, width_, height_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    int limitW = std::min({screen.width, width_, surface->w / scale_});
    int limitH = std::min({screen.height, height_, surface->h / scale_});
    ScreenRect r = ClipToScreen(rect, limitW, limitH);
    if (r.empty() || screen.data.size() < static_cast<size_t>(screen.width) * screen.height) return;
    int w = r.right - r.left, h = r.bottom - r.top;
    const void* source = &screen.data[static_cast<size_t>(r.top) * screen.width + r.left];
    int sourcePitch = screen.width * 4;
    std::vector<uint32_t> enlarged;
    if (scale_ > 1) {
        // Each pixel becomes a scale x scale block.
        int ew = w * scale_;
        enlarged.resize(static_cast<size_t>(ew) * h * scale_);
        for (int y = 0; y < h; ++y) {
            uint32_t* row = &enlarged[static_cast<size_t>(y) * scale_ * ew];
            for (int x = 0; x < w; ++x) std::fill_n(row + x * scale_, scale_, screen.at(r.left + x, r.top + y));
            for (int k = 1; k < scale_; ++k) std::copy_n(row, ew, row + static_cast<size_t>(k) * ew);
        }
        source = enlarged.data();
        sourcePitch = ew * 4;
    }
    SDL_Rect target = {r.left * scale_, r.top * scale_, w * scale_, h * scale_};
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* destination = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(target.y) * surface->pitch +
                        static_cast<size_t>(target.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_RGB888, source, sourcePitch, surface->format->format,
                      destination, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, &target, 1);
}

bool SdlWindowDriver::Fill(const ScreenRect& rect, uint32_t colour) {
    FinishStart();
    if (!window_ || !direct_.Attached()) return false;
    presented_ = true;
    direct_.Fill(rect, colour, width_, height_);
    return true;
}

void SdlWindowDriver::InitialCursorPos(int& x, int& y) {
    int gx = shape_.pointerX, gy = shape_.pointerY;
    if (!windowPending_) SDL_GetGlobalMouseState(&gx, &gy);
    x = std::clamp((gx - bounds_.left) / scale_, 0, width_ - 1);
    y = std::clamp((gy - bounds_.top) / scale_, 0, height_ - 1);
}

void SdlWindowDriver::SetCursorPos(int x, int y) {
    FinishStart();
    if (window_) SDL_WarpMouseInWindow(window_, x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
}

void SdlWindowDriver::ShowCursor(bool visible) {
    // Asked before the window is made: the saver's window starts with the pointer hidden.
    cursorShown_ = visible;
    if (!windowPending_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindowDriver::PlaySound(const std::string& path) {
    FinishStart();
    return sound_.Play(path);
}

bool SdlWindowDriver::SoundPlaying() {
    FinishStart();
    return sound_.Playing();
}

void SdlWindowDriver::StartSignalBridge() {
    if (bridge_.joinable() || !SignalWatch::Install()) return;
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) return;
    // SDL waits on its own descriptors, not on our pipe: a small thread turns a signal into
    // SDL_QUIT, which SDL_PushEvent delivers to the waiting thread at once. Each driver has
    // its own stop descriptor, since the signal pipe is shared by the process.
    bridge_ = std::thread([this] {
        pollfd watch[2] = {{SignalWatch::ReadFd(), POLLIN, 0}, {stopFd_, POLLIN, 0}};
        for (;;) {
            if (poll(watch, 2, -1) < 0) continue;
            if (watch[1].revents) return;
            if (SignalWatch::Raised()) {
                SDL_Event quit = {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                // A wait of our own, which SDL cannot wake, ends too.
                uint64_t one = 1;
                [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
                return;
            }
            SignalWatch::Drain();
        }
    });
}

void SdlWindowDriver::StopSignalBridge() {
    if (bridge_.joinable()) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(stopFd_, &one, sizeof one);
        bridge_.join();
    }
    if (stopFd_ >= 0) close(stopFd_);
    if (wakeFd_ >= 0) close(wakeFd_);
    stopFd_ = wakeFd_ = -1;
}

}  // namespace platform
