// The message calls: getting, translating, dispatching, posting and sending.
#include "kernel/ProcInstances.h"
#include "kernel/TaskState.h"
#include "user/MessageQueue.h"
#include "user/WindowManager.h"

using namespace platform;

namespace {

MessageFilter Filter(HWND hwnd, UINT first, UINT last) { return MessageFilter{hwnd, first, last}; }

}  // namespace

// Waits until a message matches. With a null msg the message is still taken from the queue, into a
// local that is dropped.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    MSG local;
    MSG& out = msg ? *msg : local;
    MessageQueue::Get().Fetch(out, Filter(hwnd, first, last), true, true);
    return out.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MSG local;
    MSG& out = msg ? *msg : local;
    // Without PM_REMOVE the message stays queued and the next call can return it again.
    return MessageQueue::Get().Fetch(out, Filter(hwnd, first, last), (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

// TranslateKey accepts only the key-down last taken from the input queue, compared field by field,
// and only once; its character message goes to the front of the posted ones.
BOOL TranslateMessage(const MSG* msg) { return msg && MessageQueue::Get().TranslateKey(*msg) ? TRUE : FALSE; }

LONG DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        // A timer of no window still calls its procedure.
        if (msg && msg->message == WM_TIMER && msg->lParam) {
            // lParam is looked up among the known procedure instances rather than called as an
            // address; one that is not found is ignored.
            const ProcInstances::Record* record = ProcInstances::Get().FindFar(msg->lParam);
            if (record) reinterpret_cast<TIMERPROC>(record->target)(0, WM_TIMER, msg->wParam, GetTickCount());
        }
        return 0;
    }
    WindowManager& wm = WindowManager::Get();
    // The window may have been destroyed between fetching the message and dispatching it.
    if (!wm.Find(msg->hwnd)) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        const ProcInstances::Record* record = ProcInstances::Get().FindFar(msg->lParam);
        if (!record) return 0;
        reinterpret_cast<TIMERPROC>(record->target)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    LONG result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A window that ignores WM_PAINT would otherwise be asked again forever.
        ValidateRect(msg->hwnd, nullptr);
    }
    return result;
}

// hwnd 0 is accepted and posts a message for no window; a handle that no longer exists fails. Time
// and cursor position are those of posting, not of reading.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !WindowManager::Get().Find(hwnd)) return FALSE;
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(CurrentDriver().NowMs()), {}};
    GetCursorPos(&msg.pt);
    MessageQueue::Get().Post(msg);
    return TRUE;
}

// Calls the procedure directly on the caller's stack, past the queue. The procedure may destroy
// its window, so w is not touched after the call.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowManager::Get().Find(hwnd);
    if (!w || !w->cls.proc) return 0;
    WNDPROC proc = w->cls.proc;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(FARPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    // A procedure instance, or a window procedure's own address.
    WNDPROC target = ProcOf<WNDPROC>(proc);
    if (!target) target = reinterpret_cast<WNDPROC>(proc);
    return target(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int16_t exitCode) { MessageQueue::Get().PostQuit(exitCode); }

// Packs x into the low word and y into the high word. Last changes only when a message is removed,
// so peeking without PM_REMOVE leaves this and GetMessageTime as they were.
DWORD GetMessagePos(void) {
    const MSG& last = MessageQueue::Get().Last();
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(last.pt.x), static_cast<WORD>(last.pt.y)));
}

LONG GetMessageTime(void) { return static_cast<LONG>(MessageQueue::Get().Last().time); }

// The low half of the driver's clock: it wraps after 49.7 days, as the classic tick does.
DWORD GetTickCount(void) { return static_cast<DWORD>(CurrentDriver().NowMs()); }
