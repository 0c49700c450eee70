// The narrow interface that a display driver fills. The platform core sees only this;
// a driver never sees the core's windows or handles.
#pragma once

#include <cstdint>
#include <string>

#include "gdi/Pixels.h"

namespace platform {

struct InputEvent {
    enum Kind {
        MouseMove,   // x, y: new cursor position in screen coordinates
        ButtonDown,  // button 0 left, 1 right, 2 middle (the other buttons, the wheel); x, y
        ButtonUp,
        KeyDown,  // vk: virtual-key code; repeat: auto-repeated press
        KeyUp,
        Char,           // ch: one character of the Windows ANSI set, typed
        Untypable,      // a character was typed that the Windows ANSI set lacks
        ScreenChanged,  // the screen's size or its monitors changed (ScreenSize(), Monitors())
        EndSession,     // the task must end: signal, desktop window closed, display gone
        CloseRequest,   // the window manager asks to close the saver's window (its Alt+F4, a close button)
        FocusLost,      // another program took the keyboard focus: the task is no longer active
        FocusGained,    // the task's window has the keyboard focus again
    };
    Kind kind = MouseMove;
    uint64_t timeMs = 0;  // the driver's clock when it happened
    int x = 0, y = 0;
    int button = 0;
    uint16_t vk = 0;
    bool repeat = false;
    uint8_t ch = 0;
};

enum class DisplayMode {
    Saver,    // one window over the whole screen
    Desktop,  // a window showing a desktop on which dialogs appear
};

class Driver {
public:
    // A WaitEvent deadline that waits for input only.
    static constexpr uint64_t kNoDeadline = UINT64_MAX;

    virtual ~Driver() = default;

    // Called once by RunTask before the entry point, with the mode the command line asks for.
    virtual void Start(DisplayMode mode) = 0;
    virtual void ScreenSize(int& width, int& height) = 0;
    // The monitors that show the screen, in screen coordinates. Empty means one monitor
    // that shows the whole screen.
    virtual std::vector<ScreenRect> Monitors() { return {}; }
    // The screen's picture before the program drew anything (the desktop); empty when unknown.
    // Asked again only when the platform gave its copy to a window over the whole screen and
    // needs the desktop back (the window went); a driver that kept none answers empty.
    virtual Pixels InitialPicture() = 0;

    // Milliseconds of the driver's clock, from an arbitrary start. It is 64-bit so that it
    // never wraps; the 32-bit tick the program sees is its low half, and may.
    virtual uint64_t NowMs() = 0;
    // Calendar time, seconds since 1970.
    virtual int64_t CalendarTime() = 0;
    // Blocks until an input event arrives or the clock reaches deadlineMs; returns true and
    // fills event, or false at the deadline. kNoDeadline waits for input only.
    virtual bool WaitEvent(uint64_t deadlineMs, InputEvent& event) = 0;

    // Where whole-screen pictures (the desktop, the saver's surface, the composed screen)
    // get their memory: memory the driver shares with the display, which it shows without
    // a copy; null for the heap.
    virtual PixelMemory* ScreenMemory() { return nullptr; }

    // The composed screen changed inside rect; the driver shows it, by the end of its next
    // WaitEvent at the latest, and may go on reading screen until then: the platform draws
    // nothing between a present and its next wait.
    virtual void Present(const Pixels& screen, const ScreenRect& rect) = 0;
    // The screen inside rect became one XRGB colour; the driver shows it as a fill, without
    // the pixels. False when it cannot: then the caller presents the pixels instead.
    virtual bool Fill(const ScreenRect& rect, uint32_t colour) {
        (void)rect, (void)colour;
        return false;
    }

    // Where the cursor is when the task starts, asked once after Start.
    virtual void InitialCursorPos(int& x, int& y) { x = 0, y = 0; }
    virtual void SetCursorPos(int x, int y) = 0;
    virtual void ShowCursor(bool visible) = 0;

    // Plays a WAV file without waiting; false when it cannot.
    virtual bool PlaySound(const std::string& path) = 0;
    virtual bool SoundPlaying() = 0;

    // What the sound and help services were asked and what came of it, one line each
    // ("MIRTHOX 0x0013 silent", "control.hlp context 9000"). A display has no use for it;
    // the headless driver keeps it for tests.
    virtual void SoundRequested(const std::string& record) { (void)record; }
    virtual void HelpRequested(const std::string& record) { (void)record; }
};

}  // namespace platform
