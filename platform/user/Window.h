// One window: its class, styles, place in the tree, geometry and update area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivers/Driver.h"
#include "user/WindowClass.h"
#include "winapi.h"

namespace platform {

struct Window {
    HWND handle = 0;
    WindowClass cls;  // a copy: the window keeps its class whatever happens to the table
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // owned pop-up and overlapped windows
    WORD id = 0;
    std::string text;
    // Window rectangle: in the parent's client coordinates for a child, in screen
    // coordinates otherwise.
    RECT rect{};
    std::vector<HWND> children;  // z-order, topmost first
    std::vector<uint8_t> extra;  // the class's window extra bytes
    // The update area in client coordinates, as one rectangle; erase: WM_ERASEBKGND is due.
    bool updatePending = false;
    bool updateErase = false;
    RECT update{};
    // The non-client frame needs drawing again: its parent's paint covers what lies under it.
    bool framePending = false;
    bool destroying = false;
    // The frame's caption is drawn in the active colours (WM_NCACTIVATE's last word).
    bool frameActive = false;
    // Top-level windows draw into a surface of their own, the size of the window.
    std::unique_ptr<Pixels> surface;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

}  // namespace platform
