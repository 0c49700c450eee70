// The platform's own control classes: "button", "edit" and "static". Dialogs create their
// items from these classes by name. The helpers below are shared by the three controls.
#pragma once

#include "winapi.h"

namespace platform {

// Registers the three classes as system classes; calling it again does nothing.
void RegisterSystemControls();

// Sends WM_COMMAND(id, MAKELONG(control, code)) to the control's parent, if it has one.
void NotifyParent(HWND control, WORD code);

// The classic grey face that controls draw over, and the 3D edges of buttons.
void FillFace(HDC dc, const RECT& rect);
void FillColor(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel frame just inside rect.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);
// The dotted rectangle that marks the focused control, just inside rect.
void DrawFocusFrame(HDC dc, const RECT& rect);

// The font a control draws with: the one WM_SETFONT gave it, else the system font.
HFONT ControlFont(HFONT chosen);

}  // namespace platform
