// The active top-level window and the focus window, and the messages that go with their
// changes: WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS.
#pragma once

#include "winapi.h"

namespace platform {

class Activation {
public:
    static Activation& Get();

    HWND Active() const { return active_; }
    HWND Focus() const { return focus_; }

    // Makes a top-level window active and raises it; clicked: by a mouse click.
    HWND Activate(HWND hwnd, bool clicked = false);
    // Moves the focus (activating the window's top-level window first); returns the old one.
    HWND SetFocus(HWND hwnd);

    // A window is about to be hidden or destroyed: the focus leaves it and its children.
    void Leaving(HWND hwnd);
    // A window was hidden or destroyed: if it was active, the next one takes over.
    void Left(HWND hwnd);

    // The display gave the keyboard to another program: the task loses activation, as it
    // would to another task (WM_NCACTIVATE, WM_ACTIVATE and WM_ACTIVATEAPP with FALSE,
    // WM_KILLFOCUS).
    void LoseToDisplay();
    // The display gave the keyboard back: the window that was active is active again.
    void RegainFromDisplay();
    bool LostToDisplay() const { return lostToDisplay_; }

private:
    HWND NextCandidate(HWND leaving);
    HWND active_ = 0;
    HWND focus_ = 0;
    bool appActive_ = false;
    bool lostToDisplay_ = false;
    HWND activeBeforeLoss_ = 0;
};

}  // namespace platform
