// The screen: the desktop's picture under the top-level windows' surfaces, composed in
// z-order, topmost band first. Drawing marks what it changed; before the task waits for
// input, the changed areas are composed and handed to the driver, each once.
//
// Where one source alone shows inside a changed area (the saver's window over the whole
// screen, or the desktop with no window on it) the driver is handed that source as it is,
// with no composed copy between; a composed screen is kept only while windows overlap
// there (a dialog over the saver). An area that one fill just made a single colour reaches
// the driver as that fill.
#pragma once

#include <vector>

#include "drivers/Driver.h"
#include "winapi.h"

namespace platform {

class Compositor {
public:
    static Compositor& Get();
    void Start(Driver& driver);
    // The driver's screen changed size: keep what fits, show the rest as desktop.
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // What the desktop window draws into: the picture under every window. Once a window
    // over the whole screen took it over, it is asked of the driver again (a plain desktop
    // where the driver kept none).
    Pixels& Desktop();

    // Something inside rect (screen coordinates) changed.
    void Dirty(const ScreenRect& rect);
    void DirtyAll() { Dirty({0, 0, width_, height_}); }
    // rect (screen coordinates) of top-level window hwnd's surface was just filled with one
    // colour: marks it changed, and remembers the colour while nothing else touches it.
    void Filled(HWND hwnd, const ScreenRect& rect, uint32_t colour);
    // Composes every changed area and presents it.
    void PresentDirty();
    // The composed screen inside rect, up to date, as a new surface of rect's size; parts
    // off the screen are desktop colour.
    Pixels Capture(const ScreenRect& rect);
    // The first picture of a new top-level window at rect: Capture, except that a window
    // over the whole screen with no other window showing takes the desktop's own picture,
    // which is then dropped (nothing shows it any more).
    Pixels TakeUnder(const ScreenRect& rect);
    // The bytes of the whole-screen buffers held here (the desktop, the composed screen),
    // for the checks of the memory that the screen costs.
    size_t HeldBytes() const { return (desktop_.data.capacity() + screen_.data.capacity()) * sizeof(uint32_t); }

private:
    struct Solid {
        HWND window;
        ScreenRect rect;
        uint32_t colour;
    };
    Pixels DesktopFromDriver();
    PixelMemory* ScreenMemory() const;
    void ComposeInto(Pixels& to, int dx, int dy, const ScreenRect& rect);
    HWND SoleWindowOver(const ScreenRect& rect) const;
    const Pixels* SoleSource(const ScreenRect& rect);
    bool PresentAsFill(const ScreenRect& rect);
    bool AnyWindowShows() const;

    Driver* driver_ = nullptr;
    int width_ = 0, height_ = 0;
    Pixels desktop_;
    bool desktopTaken_ = false;
    Pixels screen_;  // composed areas, where windows overlap; empty when none needs it
    std::vector<ScreenRect> dirty_;
    std::vector<Solid> solids_;
};

}  // namespace platform
