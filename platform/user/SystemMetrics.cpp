// System metrics and colours: the classic VGA values and the classic grey scheme.
#include "kernel/FaultInjection.h"
#include "kernel/TaskState.h"
#include "user/Compositor.h"
#include "winapi.h"

// An index without a case gives 0, the same answer as a metric whose value is 0, so a caller
// cannot tell the two apart.
int16_t GetSystemMetrics(int16_t index) {
    switch (index) {
        // The screen size is asked of the compositor on every call, while the sizes of window
        // parts below are fixed numbers.
        case SM_CXSCREEN: return static_cast<int16_t>(platform::Compositor::Get().Width());
        case SM_CYSCREEN: return static_cast<int16_t>(platform::Compositor::Get().Height());
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return 17;
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_PENWINDOWS:
            // A nonzero result is the pen module's handle and tells the program that pen services
            // are present; 0 means there are none.
            return platform::Faults().registerPenApp ? static_cast<int16_t>(platform::kPenServicesModule) : 0;
        default: return 0;
    }
}

// The index is the position in the table, so the rows must stay in the numeric order of the COLOR_
// constants: index 15, COLOR_BTNFACE, gives RGB(192, 192, 192).
COLORREF GetSysColor(int16_t index) {
    static const COLORREF colors[] = {
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(0, 128, 128),    // COLOR_BACKGROUND: the desktop
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(255, 255, 255),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    };
    // The table has 21 rows, so 0 to 20 are valid. Others give 0, which is also the value of
    // black.
    if (index < 0 || index >= static_cast<int16_t>(sizeof colors / sizeof colors[0])) return 0;
    return colors[index];
}
