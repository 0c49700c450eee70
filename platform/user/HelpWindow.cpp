/*
 * Keeps one help window per task and draws its topic. Show reuses the live window or registers the
 * class and creates one; the topic is held in HelpWindowState, from which Paint reads it at each
 * WM_PAINT. The stored handle can go stale, so Show, Close and Current go through LiveWindow,
 * which checks it and clears it when it no longer fits.
 */
#include "user/HelpWindow.h"

#include <algorithm>
#include <string>

#include "gdi/DcTable.h"
#include "gdi/FontResolver.h"
#include "gdi/TextPainter.h"
#include "kernel/Current.h"
#include "kernel/TaskState.h"
#include "user/ClassTable.h"
#include "user/WindowManager.h"

namespace platform {
namespace {

constexpr int kWidth = 420, kHeight = 460;  // the window's outer size, when the screen has room
constexpr int kMargin = 10;                 // around the text, in client pixels
constexpr int kParagraphGap = 6;            // between paragraphs, besides the line spacing
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_BORDER;

HelpWindowState& State() { return Current<HelpWindowState>::Get(); }

// The window we made earlier, if it still exists: a handle of an earlier task, or one
// since reused by another window, does not count.
HWND LiveWindow() {
    HelpWindowState& state = State();
    Window* w = WindowManager::Get().Find(state.hwnd);
    // The class name tells our window from another one that got the same handle. A window already
    // being destroyed counts as gone, so Show makes a new one instead of filling a dying one.
    if (!w || w->cls.name != HelpWindow::kClassName || w->destroying) state.hwnd = 0;
    return state.hwnd;
}

std::string CaptionOf(const HelpTopic& topic) {
    return (topic.title.empty() ? std::string("Topic") : topic.title) + " - Help";
}

bool RegisterOnce(WNDPROC proc) {
    // The class outlives the window, so opening help again after closing it finds the class here
    // and does not register it twice.
    if (ClassTable::Get().Find(HelpWindow::kClassName, TaskState::Get().instance)) return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = TaskState::Get().instance;
    wc.lpszClassName = HelpWindow::kClassName;
    return ClassTable::Get().Register(wc, /*system=*/true);
}

}  // namespace

HWND HelpWindow::Current() { return LiveWindow(); }

bool HelpWindow::Show(const HelpTopic& topic) {
    HelpWindowState& state = State();
    if (HWND open = LiveWindow()) {
        state.topic = topic;
        SetWindowText(open, CaptionOf(topic).c_str());
        // The whole client area is erased as well, or the old topic's text would show through
        // under the new one.
        InvalidateRect(open, nullptr, TRUE);
        return true;
    }
    if (!RegisterOnce(Proc)) return false;
    // Near the top right corner of the screen, where a centred dialog leaves room.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(kWidth, screenW), height = std::min(kHeight, screenH);
    // On a 640 by 480 screen the window is 420 by 460 at x = 204, y = 16. On a screen 400 wide the
    // width shrinks to 400 and x, which would be -16, is held at 0.
    const int x = std::max(0, screenW - width - 16), y = std::min(16, std::max(0, screenH - height));
    // Stored before the window exists, so that a paint during creation or showing already finds
    // the new topic.
    state.topic = topic;
    HWND hwnd = CreateWindowEx(0, kClassName, CaptionOf(topic).c_str(), kStyle, static_cast<int16_t>(x),
                               static_cast<int16_t>(y), static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0,
                               TaskState::Get().instance, nullptr);
    if (!hwnd) return false;
    state.hwnd = hwnd;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return true;
}

void HelpWindow::Close() {
    if (HWND open = LiveWindow()) DestroyWindow(open);
    State().hwnd = 0;
}

LRESULT HelpWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(static_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // Nonzero tells the sender that the background is done.
            return 1;
        }
        case WM_PAINT: Paint(hwnd); return 0;
        case WM_KEYDOWN:
            // Esc destroys the window directly; other keys go on to DefWindowProc.
            if (wParam == VK_ESCAPE) {
                DestroyWindow(hwnd);
                return 0;
            }
            break;
        case WM_DESTROY:
            // Covers closing by the user as well as by Close. The comparison keeps the end of one
            // window from clearing the handle of another.
            if (State().hwnd == hwnd) State().hwnd = 0;
            return 0;
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Lays the topic out from top to bottom in surface pixels: DrawText returns the height it used,
// and y moves down by that plus a gap. Text that runs past the bottom of the window is cut off, as
// there is no scrolling.
void HelpWindow::Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    DeviceContext* dc = DcTable::Get().Find(hdc);
    DeviceContext::Target target;
    if (dc && dc->Resolve(target)) {
        RECT client;
        GetClientRect(hwnd, &client);
        const FontFace& bold = *FontResolver::Shared().ResolvePoints("MS Sans Serif", 10, kFontWeightBold);
        const FontFace& plain = *FontResolver::Shared().ResolvePoints("MS Sans Serif", 8);
        const TextColors black{0x000000, 0xFFFFFF, false};
        const unsigned format = DT_WORDBREAK | DT_NOPREFIX;
        const HelpTopic& topic = State().topic;
        const raster::IntPoint origin = dc->ToSurface(target, 0, 0);
        const int left = origin.x + kMargin, right = origin.x + client.right - kMargin;
        // Each clip rectangle gets the whole layout; the painter cuts away what lies outside.
        for (const ScreenRect& clip : *target.clip) {
            // y starts afresh for each clip rectangle, so every pass puts the lines in the same
            // places and the pieces fit together.
            int y = origin.y + kMargin;
            ScreenRect box{left, y, right, origin.y + client.bottom};
            // The gap under the title is double, 12 pixels. A title 16 pixels high puts the first
            // paragraph at 10 + 16 + 12 = 38.
            y += TextPainter(*target.surface, clip, bold, black).DrawText(topic.title, box, format) + kParagraphGap * 2;
            for (const std::string& paragraph : topic.paragraphs) {
                box = {left, y, right, origin.y + client.bottom};
                y += TextPainter(*target.surface, clip, plain, black).DrawText(paragraph, box, format) + kParagraphGap;
            }
        }
        dc->Touched(target, {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    }
    // Called even when there was nothing to draw on, since BeginPaint must be paired with
    // EndPaint.
    EndPaint(hwnd, &paint);
}

}  // namespace platform
