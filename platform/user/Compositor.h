// The screen: the desktop's picture under the top-level windows' surfaces, composed in
// z-order, topmost band first. Drawing marks what it changed; before the task waits for
// input, the changed areas are composed and handed to the driver, each once.
#pragma once

#include <vector>

#include "drivers/Driver.h"

namespace platform {

class Compositor {
public:
    static Compositor& Get();
    void Start(Driver& driver);
    // The driver's screen changed size: keep what fits, show the rest as desktop.
    void Resize(int width, int height);

    int Width() const { return screen_.width; }
    int Height() const { return screen_.height; }
    // What the desktop window draws into: the picture under every window.
    Pixels& Desktop() { return desktop_; }
    const Pixels& Screen() const { return screen_; }

    // Something inside rect (screen coordinates) changed.
    void Dirty(const ScreenRect& rect);
    void DirtyAll() { Dirty({0, 0, screen_.width, screen_.height}); }
    // Composes every changed area and presents it.
    void PresentDirty();
    // The composed screen inside rect, up to date, as a new surface of rect's size; parts
    // off the screen are desktop colour.
    Pixels Capture(const ScreenRect& rect);

private:
    void Compose(const ScreenRect& rect);
    Driver* driver_ = nullptr;
    Pixels desktop_;
    Pixels screen_;
    std::vector<ScreenRect> dirty_;
};

}  // namespace platform
