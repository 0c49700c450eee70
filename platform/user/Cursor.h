// The mouse cursor: its position on the screen, its shape (none hides it), the ShowCursor
// count, and the window that has captured the mouse.
#pragma once

#include "drivers/Driver.h"
#include "winapi.h"

namespace platform {

// The system cursors' handles (LoadCursor(NULL, IDC_...)): the resource id less 32512,
// plus this.
constexpr HCURSOR kSystemCursorBase = 0x6001;

class Cursor {
public:
    static Cursor& Get();
    // Takes the position the driver starts with.
    void Start(Driver& driver);

    POINT Position() const { return position_; }
    // Kept on the screen: [0, width - 1] x [0, height - 1].
    void MoveTo(int x, int y, bool tellDriver);

    HCURSOR Shape() const { return shape_; }
    HCURSOR SetShape(HCURSOR shape);
    int16_t Show(bool show);

    HWND Capture() const { return capture_; }
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();

private:
    void Apply();
    POINT position_{0, 0};
    HCURSOR shape_ = kSystemCursorBase;
    int16_t showCount_ = 0;
    bool shown_ = true;  // what the driver was last told
    HWND capture_ = 0;
};

}  // namespace platform
