// The real display: SDL2 windows on X11 (or whatever SDL runs on), and drawing into a window
// that a screen-saver host hands us (the X11 driver's embedding, with SDL's sound). Nothing
// outside this folder includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drivers/Driver.h"

namespace platform {

struct SdlOptions {
    // A screen-saver host (xscreensaver) asks us to draw into a window of its own: either a
    // window it names by id or the root window. Then we grab nothing and take no input.
    bool embedded = false;
    bool useRoot = false;
    uint64_t windowId = 0;
};

// The driver that the options ask for. Start() makes its window. Null, with a message on
// stderr, when the display cannot be opened or the host's window does not exist.
std::unique_ptr<Driver> MakeSdlDriver(const SdlOptions& options);

// True when a display can be opened (SDL's video starts, and stays started for
// MakeSdlDriver); else why, when asked.
bool DisplayAvailable(std::string* why = nullptr);

// For the saver's window over an X11 desktop on this machine: starts reading the desktop's
// picture and SDL's video, each on a thread of its own, and says true. MakeSdlDriver then
// makes a driver whose Start() reads the screen's shape through Xlib and takes the picture,
// and whose first use of the window (a present, a wait) makes it once the video is there.
// False, with nothing started, where SDL may take another way to the display.
bool StartSaverDisplay();
// For the driver: whether SDL's video is starting on that thread; waits for it, and says
// why it did not start.
bool VideoStarting();
bool JoinVideo(std::string& why);

// The display's picture inside rect, as the X server has it now (our own windows
// included); empty without an X display. For screenshots in end-to-end checks.
Pixels CaptureDisplay(const ScreenRect& rect);

// Takes the host's words out of argv (-root, --root, -window-id ID, --window-id ID, the id
// in hex with 0x or decimal) and reads $XSCREENSAVER_WINDOW, as hacks do: an id on the
// command line wins; else $XSCREENSAVER_WINDOW, with or without -root; else -root is the
// root window. The other words keep their order. False, with a message in error, when an
// id is missing or not a number; argv is then left as it was.
bool ParseHostArguments(int& argc, char** argv, SdlOptions& options, std::string& error);

// Reads a window id, "0x1c00007" or "29360135"; false for anything else, zero included.
bool ParseWindowId(const std::string& text, uint64_t& id);

}  // namespace platform
