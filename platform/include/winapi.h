// The programming interface of the 16-bit windowing system that Ruvadidav is written
// against: its types, constants and calls. This is the only platform header that the
// saver includes. Widths follow the 16-bit system: handles, UINT, WPARAM and BOOL are
// 16 bits, LPARAM, LRESULT and DWORD 32 bits.
#pragma once

#include <cstdint>

#include "winconst.h"

// ---------------------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------------------
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// A signed number, not a C++ bool: any nonzero value counts as true, so test against zero and do
// not compare with TRUE. A wider value stored here loses its upper bits, and 0x10000 would turn
// into FALSE.
typedef int16_t BOOL;
typedef uint16_t UINT;
// A fixed width, because the compiler's own long is 64 bits on many hosts.
typedef int32_t LONG;
typedef uint16_t WPARAM;
// Too narrow for a host pointer on a 64-bit machine; addresses in it go through PtrFromLParam.
typedef int32_t LPARAM;
typedef int32_t LRESULT;
// Red sits in the lowest byte, the reverse of the surface's XRGB pixels, so a colour needs
// converting before it is drawn: pure red is 0x0000FF here and 0xFF0000 there.
typedef uint32_t COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

// All handle types below are aliases of this one number, so the compiler accepts an HDC where an
// HWND belongs and cannot overload on the difference.
typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HGLOBAL;

#define FALSE 0
#define TRUE 1
#ifndef NULL
#define NULL 0
#endif

// A generic far procedure. Exported procedures are cast to it for MakeProcInstance; the
// procedure instances that MakeProcInstance returns are tokens that only the platform
// calls, so the program passes them on and never calls one itself.
typedef void (*FARPROC)(void);

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (*HOOKPROC)(int16_t code, WPARAM, LPARAM);
typedef UINT (*TIMERPROC)(HWND, UINT message, UINT idEvent, DWORD time);

// A negative argument converts modulo 2^32, so an LPARAM of -1 gives 0xFFFF in both halves. The
// halves are unsigned: cast them to int16_t where they carry coordinates that may be negative.
constexpr WORD LOWORD(DWORD l) { return static_cast<WORD>(l & 0xFFFF); }
constexpr WORD HIWORD(DWORD l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
// Both words widen to DWORD before the shift, since a promoted high word of 0x8000 or more would
// not fit a signed int once shifted. MAKELONG(5, 2) is 0x00020005; a high word from 0x8000 up
// makes the result negative.
constexpr LPARAM MAKELONG(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// RGB(255, 128, 0) gives 0x000080FF, and the three getters above take it apart again.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// An integer resource id travels where a name would.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
// Everything above the low 16 bits must be zero, so a null pointer also passes, as id 0. Test this
// before reading a name as a string.
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

// A far pointer in an lParam (the message record of a hook, the creation record of
// WM_CREATE) is a 32-bit selector:offset that the platform maps back to an address.
LPVOID PtrFromLParam(LPARAM lParam);

struct POINT {
    int16_t x;
    int16_t y;
};

// The right and bottom edges lie just outside the rectangle, so the width is right - left. Take
// that difference in int: from -32768 to 32767 it is 65535, more than the fields can hold.
struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// The size and position fields run cy, cx, y, x, the reverse of the CreateWindowEx arguments, so a
// positional initializer in argument order would swap them.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// BeginPaint fills this record, and the same record goes to EndPaint; hdc is for use between the
// two calls.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// ---------------------------------------------------------------------------------------
// Constants built from resource ids
// ---------------------------------------------------------------------------------------

#define CW_USEDEFAULT (static_cast<int16_t>(0x8000))

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
// The same number as IDI_APPLICATION: only the choice of LoadCursor or LoadIcon tells the two
// apart.
#define IDC_ARROW MAKEINTRESOURCE(32512)

// ---------------------------------------------------------------------------------------
// KERNEL
// ---------------------------------------------------------------------------------------
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC procInstance);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The result is unsigned although the default is signed: a default of -1 comes back as 65535 until
// it is cast to int16_t.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file);
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int16_t size,
                                LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

int16_t lstrlen(LPCSTR text);
int16_t lstrcmp(LPCSTR a, LPCSTR b);
int16_t lstrcmpi(LPCSTR a, LPCSTR b);
// No size is passed, so dest must have room for the whole text and its zero byte; the same holds
// for the joined text in lstrcat.
LPSTR lstrcpy(LPSTR dest, LPCSTR src);
LPSTR lstrcat(LPSTR dest, LPCSTR src);

// The C run-time's calendar clock, served by the platform so that a headless run can set
// it: seconds since 1970.
LONG GetCalendarTime(void);

// ---------------------------------------------------------------------------------------
// USER
// ---------------------------------------------------------------------------------------
int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t size);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
// The compiler does not check the variable arguments against format here. BYTE, WORD and int16_t
// values are promoted to int on the way in.
int16_t wsprintf(LPSTR buffer, LPCSTR format, ...);

BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// The window procedure receives WM_CREATE before this call returns, so it cannot count on a handle
// that the caller stores from the result. It finds param in the lpCreateParams field of the
// creation record.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int16_t command);
BOOL EnableWindow(HWND hwnd, BOOL enable);
void MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint);
// Screen coordinates, while GetClientRect below gives client coordinates that start at 0, 0.
void GetWindowRect(HWND hwnd, RECT* rect);
void GetClientRect(HWND hwnd, RECT* rect);
void ScreenToClient(HWND hwnd, POINT* point);
void ClientToScreen(HWND hwnd, POINT* point);
HWND GetParent(HWND hwnd);
HWND GetActiveWindow(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetFocus(void);
HWND SetFocus(HWND hwnd);
HWND GetDesktopWindow(void);
WORD GetWindowWord(HWND hwnd, int16_t index);
LONG GetWindowLong(HWND hwnd, int16_t index);
LONG SetWindowLong(HWND hwnd, int16_t index, LONG value);
void SetWindowText(HWND hwnd, LPCSTR text);
int16_t GetWindowText(HWND hwnd, LPSTR buffer, int16_t size);
int16_t GetWindowTextLength(HWND hwnd);
int16_t GetClassName(HWND hwnd, LPSTR buffer, int16_t size);
HWND FindWindow(LPCSTR className, LPCSTR windowName);
// Only marks the area as needing paint; WM_PAINT follows later, or at once through UpdateWindow.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
void UpdateWindow(HWND hwnd);

// Returns zero for WM_QUIT, which is what ends a message loop. PeekMessage does not wait, and its
// zero means that no message was found.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
// The message is handled after this returns, so its parameters must not refer to the caller's
// locals. SendMessage returns only once the window procedure has answered.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int16_t exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(FARPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessagePos(void);
LONG GetMessageTime(void);
// The milliseconds wrap to zero after about 49.7 days. Compare times by unsigned difference, now -
// start, which stays right across one wrap.
DWORD GetTickCount(void);
// The top bit means the key is down, so the result is then negative; the lowest bit is the toggle
// state.
int16_t GetKeyState(int16_t virtualKey);

// The 16-bit elapse limits a period to 65535 milliseconds, a little over a minute.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, FARPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT id);

void GetCursorPos(POINT* point);
void SetCursorPos(int16_t x, int16_t y);
HCURSOR SetCursor(HCURSOR cursor);
int16_t ShowCursor(BOOL show);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);

int16_t GetSystemMetrics(int16_t index);
COLORREF GetSysColor(int16_t index);

FARPROC SetWindowsHook(int16_t hookId, FARPROC hookProc);
BOOL UnhookWindowsHook(int16_t hookId, FARPROC hookProc);
LRESULT DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook);
BOOL CallMsgFilter(MSG* msg, int16_t code);

// Points on the right or bottom edge are outside: x from 0 to 9 is inside a rectangle from 0 to
// 10.
BOOL PtInRect(const RECT* rect, POINT point);
void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom);
void OffsetRect(RECT* rect, int16_t dx, int16_t dy);
// Each side moves by the given amount, so the width grows by twice dx; negative amounts shrink the
// rectangle.
void InflateRect(RECT* rect, int16_t dx, int16_t dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);

// Dialogs
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc);
void EndDialog(HWND dialog, int16_t result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int16_t id);
int16_t GetDlgCtrlID(HWND hwnd);
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size);
void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned);
// The translated flag tells a real 0 from text that is no number. With isSigned, cast the result
// to int16_t to get a negative value back.
UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int16_t id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int16_t id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// A nonzero result means that the message is already dealt with and must not go on to
// TranslateMessage and DispatchMessage.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
void MapDialogRect(HWND dialog, RECT* rect);
int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void MessageBeep(UINT type);

// Menus
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Help
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// ---------------------------------------------------------------------------------------
// GDI
// ---------------------------------------------------------------------------------------
HDC GetDC(HWND hwnd);
int16_t ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HGDIOBJ GetStockObject(int16_t index);
HPEN CreatePen(int16_t style, int16_t width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// Returns the object selected before. Keep it and select it again before deleting your own, since
// an object must not be deleted while a device context uses it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
int16_t FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
BOOL Ellipse(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
BOOL Polygon(HDC dc, const POINT* points, int16_t count);
DWORD MoveTo(HDC dc, int16_t x, int16_t y);
// The line stops short of its end point, which becomes the current position for the next call.
BOOL LineTo(HDC dc, int16_t x, int16_t y);
COLORREF SetPixel(HDC dc, int16_t x, int16_t y, COLORREF color);
COLORREF GetPixel(HDC dc, int16_t x, int16_t y);
int16_t SetPolyFillMode(HDC dc, int16_t mode);
int16_t SetMapMode(HDC dc, int16_t mode);
DWORD SetWindowOrg(HDC dc, int16_t x, int16_t y);
DWORD SetWindowExt(HDC dc, int16_t x, int16_t y);
// The window calls set logical coordinates and the viewport calls device coordinates; together
// they define the mapping. The extents matter only in the map modes with free scaling.
DWORD SetViewportOrg(HDC dc, int16_t x, int16_t y);
DWORD SetViewportExt(HDC dc, int16_t x, int16_t y);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int16_t SetBkMode(HDC dc, int16_t mode);
// A negative count takes the text up to its zero byte, and a positive one stops there too if it
// comes first. TRUE also comes back when nothing of the target shows.
BOOL TextOut(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t count);
// With DT_CALCRECT the rect is written and nothing is drawn. The height returned is capped at
// 32767; an unknown dc or a null rect gives 0.
int16_t DrawText(HDC dc, LPCSTR text, int16_t count, RECT* rect, UINT format);
// The width is in the low word and the height in the high word: 300 by 16 pixels comes back as
// 0x0010012C. Widths above 65535 are reported as 65535.
DWORD GetTextExtent(HDC dc, LPCSTR text, int16_t count);
BOOL DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon);

// ---------------------------------------------------------------------------------------
// MMSYSTEM
// ---------------------------------------------------------------------------------------
BOOL sndPlaySound(LPCSTR soundName, UINT flags);
