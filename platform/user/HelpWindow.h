// The help window: a top-level window of its own on the desktop that shows one topic, its
// title in bold and its paragraphs wrapped to the window's width, black on white. Nobody
// owns it, so a dialog that asked for help goes on working beside it. The user closes it
// with its system menu (Alt+F4 too) or with Esc when it has the keyboard.
#pragma once

#include "user/HelpFile.h"
#include "winapi.h"

namespace platform {

// The task's help window and the topic it shows.
struct HelpWindowState {
    HWND hwnd = 0;
    HelpTopic topic;
};

class HelpWindow {
public:
    // Shows the topic, in the open help window if there is one, else in a new one that
    // appears without taking the keyboard from the caller. False when no window can be made.
    static bool Show(const HelpTopic& topic);
    // Closes the help window; nothing happens when none is open.
    static void Close();
    // The open help window, or 0.
    static HWND Current();

    static constexpr const char* kClassName = "PlatformHelpWindow";

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Paint(HWND hwnd);
};

}  // namespace platform
