// The driver that draws into a window a screen-saver host gives us (xscreensaver's window,
// or the root window), through Xlib. The host owns the input and ends us with SIGTERM; we
// only follow the window's size and repaint what the server asks us to.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/Driver.h"
#include "drivers/SoundPlayer.h"
#include "drivers/x11/XDirectPresenter.h"

namespace platform {

// The window to draw in: the root window, or the one a host names by id.
struct EmbedTarget {
    bool useRoot = false;
    uint64_t windowId = 0;
};

class XEmbedDriver : public Driver {
public:
    // Opens the X display and attaches to target; null, with a message on stderr, when the
    // display cannot be opened or Attach fails. sound may be null: then no sound plays.
    static std::unique_ptr<XEmbedDriver> Open(const EmbedTarget& target, std::unique_ptr<SoundPlayer> sound);

    // Takes over display, an open connection, and closes it at the end.
    XEmbedDriver(Display* display, const EmbedTarget& target, std::unique_ptr<SoundPlayer> sound);
    ~XEmbedDriver() override;

    // Finds the host's window and learns its size and visual; false, with a message on
    // stderr, when there is no such window or it has no colour channels to draw in.
    bool Attach();

    void Start(DisplayMode mode) override;
    void ScreenSize(int& width, int& height) override;
    Pixels InitialPicture() override;
    PixelMemory* ScreenMemory() override { return direct_.Shared(); }
    uint64_t NowMs() override;
    int64_t CalendarTime() override;
    bool WaitEvent(uint64_t deadlineMs, InputEvent& event) override;
    void Present(const Pixels& screen, const ScreenRect& rect) override;
    bool Fill(const ScreenRect& rect, uint32_t colour) override;
    void InitialCursorPos(int& x, int& y) override;
    void SetCursorPos(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool PlaySound(const std::string& path) override;
    bool SoundPlaying() override;

private:
    bool WindowExists();
    void MakeImage();
    void PutArea(const ScreenRect& rect);
    void HandleXEvent(const XEvent& e);
    void End(const char* why);
    void Push(InputEvent::Kind kind);

    Display* display_;
    EmbedTarget options_;
    Window target_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    // The desktop's picture and the saver's surface, shared with the server.
    XShmPixelMemory screenMemory_;
    // Our way to the window when its pixels are ours (XRGB on 32 bits); it keeps no copy
    // of the window's picture.
    XDirectPresenter direct_;
    bool presented_ = false;
    // Otherwise our copy of the window's picture, in the visual's format.
    XImage* image_ = nullptr;
    int width_ = 0, height_ = 0;
    bool ended_ = false;
    Pixels initial_;  // in screenMemory_, which outlives it
    std::deque<InputEvent> pending_;
    std::unique_ptr<SoundPlayer> sound_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform
