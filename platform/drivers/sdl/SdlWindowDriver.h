// The driver that shows the screen in an SDL window of our own: over every monitor in saver
// mode, or as a 640x480 desktop (enlarged by a whole factor on large displays) otherwise.
// Under Wayland the saver has one full-screen window on each output, presented through
// textures, and nothing is grabbed nor read from the desktop: those are X11's alone.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "drivers/Driver.h"
#include "drivers/ScreenGeometry.h"
#include "drivers/sdl/SdlSound.h"
#include "drivers/sdl/TexturePresenter.h"
#include "drivers/x11/XDirectPresenter.h"
#include "drivers/x11/XScreenShape.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlWindowDriver : public Driver {
public:
    // SDL's video must be started already (MakeSdlDriver does it).
    SdlWindowDriver();
    ~SdlWindowDriver() override;

    void Start(DisplayMode mode) override;
    void ScreenSize(int& width, int& height) override;
    std::vector<ScreenRect> Monitors() override { return monitors_; }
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
    void StartWindow();
    void FinishStart();
    bool TakeShape(const ScreenLayout& layout);
    void StartSaver();
    void StartDesktop();
    void StartOutputs();
    void CloseOutputs();
    TexturePresenter* TextureOf(uint32_t windowId);
    void Grab();
    void ForgetFirstExposure();
    void RetakeFocus();
    void AttachDirect();
    void ThrottleInput();
    // Nothing for SDL to pump: neither SDL nor Xlib has events queued, the connection has
    // nothing to read, and SDL was pumped a moment ago.
    bool Quiet();
    bool TakeBatch();
    void Take(const SDL_Event& e);
    static int FilterInput(void* self, SDL_Event* e);
    void Fail(const char* what);
    void Translate(const SDL_Event& e);
    void Push(InputEvent::Kind kind, uint64_t timeMs);
    void PushPointer(InputEvent::Kind kind, uint64_t timeMs, int x, int y, int button, uint32_t windowId);
    void PushKey(InputEvent::Kind kind, uint64_t timeMs, uint16_t vk, bool repeat);
    void FollowDisplays();
    void StartSignalBridge();
    void StopSignalBridge();

    SDL_Window* window_ = nullptr;
    DisplayMode mode_ = DisplayMode::Desktop;
    ScreenRect bounds_;                 // the window's place on the display, in display pixels
    std::vector<ScreenRect> monitors_;  // in saver mode, in the window's pixels
    int width_ = 640, height_ = 480;
    int scale_ = 1;
    bool ended_ = false;  // EndSession was queued
    bool presented_ = false;
    bool windowPending_ = false;  // Start() left the window to the first use of it
    bool shapeRead_ = false;      // shape_ was read through Xlib at the start
    XScreenShape shape_;
    bool cursorShown_ = false;
    bool grabPending_ = false;            // the saver's window waits for the focus and its grab
    bool keyAwaitingText_ = false;        // a key went down; the text it types may follow
    bool throttled_ = false;              // the X11 input throttle was tried
    std::atomic<int> queuedInput_ = 0;    // input events in SDL's queue, counted by FilterInput
    XDirectPresenter direct_;             // the saver's way to the screen under X11
    bool x11_ = false, wayland_ = false;  // SDL's video driver
    // Under Wayland: a texture for each window, and the saver's windows after window_, one
    // for each output in displays_.
    std::vector<std::unique_ptr<TexturePresenter>> textures_;
    std::vector<SDL_Window*> outputs_;
    std::vector<ScreenRect> displays_;
    Pixels initial_;  // in DesktopReadAhead's memory, which the process keeps
    std::deque<InputEvent> pending_;
    SdlSound sound_;
    std::thread bridge_;
    int stopFd_ = -1;              // wakes the bridge thread to end it
    int wakeFd_ = -1;              // the bridge thread's word that a signal came, for waits without SDL
    Display* xDisplay_ = nullptr;  // SDL's X connection, for those waits
    uint64_t lastPumpMs_ = 0;      // when TakeBatch last pumped SDL
};

}  // namespace platform
