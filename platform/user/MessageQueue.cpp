#include "user/MessageQueue.h"

#include <algorithm>

#include "kernel/Current.h"
#include "kernel/ProcInstances.h"
#include "kernel/TaskState.h"
#include "user/Compositor.h"
#include "user/Cursor.h"
#include "user/ScreenChange.h"
#include "user/Timers.h"
#include "user/WindowManager.h"

namespace platform {

bool MessageFilter::AcceptsWindow(HWND window) const {
    return hwnd == 0 || window == hwnd || WindowManager::Get().IsAncestor(hwnd, window);
}

MessageQueue& MessageQueue::Get() { return Current<MessageQueue>::Get(); }

bool SessionEnding() { return MessageQueue::Get().SessionEnding(); }

MSG MessageQueue::Stamp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
    return MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(CurrentDriver().NowMs()), Cursor::Get().Position()};
}

void MessageQueue::Post(const MSG& msg) { posted_.push_back(msg); }

void MessageQueue::PostQuit(int16_t code) {
    quitPosted_ = true;
    quitCode_ = code;
}

bool MessageQueue::TranslateKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const MSG& key = lastKey_.msg;
    if (!lastKey_.types || key.hwnd != msg.hwnd || key.message != msg.message || key.wParam != msg.wParam ||
        key.lParam != msg.lParam || key.time != msg.time)
        return false;
    lastKey_.types = false;
    UINT charMessage = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    posted_.push_front(MSG{msg.hwnd, charMessage, lastKey_.ch, msg.lParam, msg.time, msg.pt});
    return true;
}

void MessageQueue::EndSession() {
    if (sessionEnded_) return;
    sessionEnded_ = true;
    WindowManager& wm = WindowManager::Get();
    // Owned windows go before their owners; each destruction may take others with it.
    for (int guard = 0; guard < 0x2000 && !wm.TopLevels().empty(); ++guard) {
        const std::vector<HWND>& tops = wm.TopLevels();
        HWND victim = tops.front();
        for (HWND candidate : tops) {
            bool owns = std::any_of(tops.begin(), tops.end(), [&](HWND other) {
                Window* o = wm.Find(other);
                return o && o->owner == candidate;
            });
            if (!owns) {
                victim = candidate;
                break;
            }
        }
        if (!DestroyWindow(victim)) break;  // already on its way out, further up the stack
    }
}

void MessageQueue::Receive(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::EndSession: EndSession(); break;
        case InputEvent::ScreenChanged: {
            int width = 0, height = 0;
            CurrentDriver().ScreenSize(width, height);
            ChangeScreen(width, height);
            break;
        }
        default: raw_.push_back(event); break;
    }
}

void MessageQueue::ConvertInput() {
    while (!raw_.empty() && !sessionEnded_) {
        InputEvent event = raw_.front();
        raw_.pop_front();
        const InputEvent* typed = nullptr;
        InputEvent ch;
        if (event.kind == InputEvent::KeyDown) {
            // The character a key types comes as an event of its own, right behind the
            // key; look for it without waiting, so the two stay a pair.
            if (raw_.empty()) {
                InputEvent next;
                if (CurrentDriver().WaitEvent(CurrentDriver().NowMs(), next)) Receive(next);
            }
            if (!raw_.empty() && raw_.front().kind == InputEvent::Char) {
                ch = raw_.front();
                raw_.pop_front();
                typed = &ch;
            }
        }
        InputRouter::Route(event, typed, input_);
    }
}

bool MessageQueue::TakePosted(MSG& msg, const MessageFilter& filter, bool remove) {
    WindowManager& wm = WindowManager::Get();
    for (auto it = posted_.begin(); it != posted_.end();) {
        if (it->hwnd && !wm.Find(it->hwnd)) {
            it = posted_.erase(it);  // its window is gone
            continue;
        }
        if (filter.AcceptsWindow(it->hwnd) && filter.AcceptsMessage(it->message)) {
            msg = *it;
            if (remove) posted_.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool MessageQueue::TakeInput(MSG& msg, const MessageFilter& filter, bool remove) {
    WindowManager& wm = WindowManager::Get();
    for (auto it = input_.begin(); it != input_.end();) {
        if (!wm.Find(it->msg.hwnd)) {
            it = input_.erase(it);
            continue;
        }
        if (filter.AcceptsWindow(it->msg.hwnd) && filter.AcceptsMessage(it->msg.message)) {
            msg = it->msg;
            if (remove) {
                lastKey_ = *it;
                input_.erase(it);
            }
            return true;
        }
        ++it;
    }
    return false;
}

bool MessageQueue::MakePaint(MSG& msg, const MessageFilter& filter) {
    if (!filter.AcceptsMessage(WM_PAINT)) return false;
    WindowManager& wm = WindowManager::Get();
    // Parents come before their children, so a child's frame is drawn after the parent's
    // paint that covers it: with the child's own paint (BeginPaint), or alone when only the
    // frame needs it.
    for (HWND hwnd : wm.AllWindows()) {
        Window* w = wm.Find(hwnd);
        if (!w || !wm.IsShowing(hwnd) || !filter.AcceptsWindow(hwnd)) continue;
        if (w->updatePending) {
            msg = Stamp(hwnd, WM_PAINT, 0, 0);
            return true;
        }
        if (w->framePending) {
            w->framePending = false;
            SendMessage(hwnd, WM_NCPAINT, 0, 0);
        }
    }
    return false;
}

bool MessageQueue::MakeTimer(MSG& msg, const MessageFilter& filter, bool remove) {
    if (!filter.AcceptsMessage(WM_TIMER)) return false;
    uint64_t now = CurrentDriver().NowMs();
    Timers::Timer* t = Timers::Get().Due(now, [&filter](HWND h) { return filter.AcceptsWindow(h); });
    if (!t) return false;
    const ProcInstances::Record* record = ProcInstances::Get().Find(t->proc);
    msg = Stamp(t->hwnd, WM_TIMER, static_cast<WPARAM>(t->id), record ? record->farAddress : 0);
    if (remove) t->due = now + t->period;
    return true;
}

bool MessageQueue::NoteWindowUnderCursor() {
    // A window that appears under the cursor, or goes from under it, changes the cursor's
    // shape without the mouse moving: the window now under it is asked, as on a move.
    Cursor& cursor = Cursor::Get();
    HWND now = cursor.Capture() ? cursor.Capture()
                                : WindowManager::Get().WindowFromPoint(cursor.Position().x, cursor.Position().y);
    if (now == underCursor_) return false;
    underCursor_ = now;
    if (now) SendMessage(now, WM_SETCURSOR, now, MAKELONG(1, WM_MOUSEMOVE));
    return now != 0;
}

bool MessageQueue::Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait) {
    Driver& driver = CurrentDriver();
    bool driverIdle = false;  // the driver was just asked and had nothing
    for (bool polled = false;;) {
        if (sessionEnded_) {
            msg = Stamp(0, WM_QUIT, static_cast<WPARAM>(quitCode_), 0);
            break;
        }
        if (TakePosted(msg, filter, remove)) break;
        if (quitPosted_) {
            msg = Stamp(0, WM_QUIT, static_cast<WPARAM>(quitCode_), 0);
            if (remove) quitPosted_ = false;
            break;
        }
        ConvertInput();
        if (sessionEnded_) continue;
        if (TakeInput(msg, filter, remove)) break;
        // The window's answer may have posted something: look again before painting.
        if (NoteWindowUnderCursor()) continue;
        // Input the driver already has goes before painting and timers.
        if (!driverIdle) {
            InputEvent event;
            driverIdle = true;
            if (driver.WaitEvent(driver.NowMs(), event)) {
                Receive(event);
                driverIdle = false;
                continue;
            }
        }
        if (MakePaint(msg, filter)) break;
        if (MakeTimer(msg, filter, remove)) break;
        if (!wait && polled) return false;

        // Nothing waits: show what was drawn, then sleep in the driver until input comes
        // or the next timer is due. PeekMessage gives the driver one millisecond.
        Compositor::Get().PresentDirty();
        uint64_t now = driver.NowMs();
        uint64_t deadline = now + 1;
        if (wait)
            deadline = filter.AcceptsMessage(WM_TIMER)
                           ? Timers::Get().NextDeadline([&filter](HWND h) { return filter.AcceptsWindow(h); })
                           : Driver::kNoDeadline;
        InputEvent event;
        driverIdle = !driver.WaitEvent(deadline, event);
        if (!driverIdle) Receive(event);
        polled = true;
    }
    if (remove) last_ = msg;
    return true;
}

}  // namespace platform
