// The device contexts in use: GetDC/ReleaseDC and BeginPaint/EndPaint hand them out and
// take them back.
#pragma once

#include "gdi/DeviceContext.h"
#include "kernel/HandleTable.h"

namespace platform {

class DcTable {
public:
    static DcTable& Get();

    DeviceContext* Find(HDC dc) { return table_.Find(dc); }
    // A new context for the window (the desktop for 0) with the default objects selected;
    // 0 when the window does not exist.
    HDC Acquire(HWND hwnd, bool wholeWindow);
    bool Release(HWND hwnd, HDC dc);

private:
    HandleTable<DeviceContext> table_{0x2000, 0x0400};
};

// Moves an object's "selected" count from what a context had to what it gets.
void Reselect(HGDIOBJ from, HGDIOBJ to);

// A device context for the whole window, non-client frame included, for the code that
// draws frames and captions (the dialog manager). Released with ReleaseDC.
HDC GetWindowDcInternal(HWND hwnd);

}  // namespace platform
