/*
 * Moves activation and focus between windows and sends the messages that go with each change.
 * SetFocus calls Activate when its target lies under another top-level window, while Left and
 * RegainFromDisplay pick a window and hand it to Activate. Leaving has to run before a window goes
 * and Left after it. SendMessage runs window code that may destroy windows or re-enter these
 * methods, so handles and members are checked again between sends.
 */
#include "user/Activation.h"

#include "kernel/Current.h"
#include "user/Compositor.h"
#include "user/WindowManager.h"

namespace platform {

Activation& Activation::Get() { return Current<Activation>::Get(); }

HWND Activation::Activate(HWND hwnd, bool clicked) {
    WindowManager& wm = WindowManager::Get();
    HWND previous = active_;
    // A child is replaced by its top-level window, so activating a control activates the window
    // that holds it.
    hwnd = wm.TopLevelOf(hwnd);
    if (!hwnd || wm.IsDesktop(hwnd)) return previous;
    wm.BringToTop(hwnd);
    // Raised: whatever covered it before now shows it.
    if (wm.IsShowing(hwnd)) Compositor::Get().Dirty(wm.WindowRectOnScreen(hwnd));
    if (hwnd == active_) return previous;
    if (wm.Find(previous)) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, 0));
    }
    if (!wm.Find(hwnd)) return previous;  // the old window's answer may have destroyed it
    // Stored before the messages below, so that a handler asking for the active window already
    // gets the new one.
    active_ = hwnd;
    if (!appActive_) {
        appActive_ = true;
        SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    }
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, clicked ? WA_CLICKACTIVE : WA_ACTIVE, MAKELONG(previous, 0));
    return previous;
}

HWND Activation::SetFocus(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    HWND previous = focus_;
    if (hwnd && (!wm.Find(hwnd) || wm.IsDesktop(hwnd))) return previous;
    if (hwnd == focus_) return previous;
    if (hwnd && wm.TopLevelOf(hwnd) != active_) {
        Activate(hwnd);
        // Activation may already have put the focus somewhere; the caller's choice wins.
        previous = focus_;
        if (hwnd == focus_ || !wm.Find(hwnd)) return previous;
    }
    // Set before either message goes out. If the WM_KILLFOCUS handler moves the focus on to a
    // third window, focus_ no longer equals hwnd and the stale WM_SETFOCUS is not sent.
    focus_ = hwnd;
    if (wm.Find(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && focus_ == hwnd && wm.Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

void Activation::Leaving(HWND hwnd) {
    WindowManager& wm = WindowManager::Get();
    if (focus_ && (focus_ == hwnd || wm.IsAncestor(hwnd, focus_))) {
        HWND old = focus_;
        focus_ = 0;
        SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
}

HWND Activation::NextCandidate(HWND leaving) {
    WindowManager& wm = WindowManager::Get();
    auto usable = [&wm, leaving](HWND h) {
        Window* w = wm.Find(h);
        return h != leaving && w && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
    };
    Window* left = wm.Find(leaving);
    // The owner comes first, so closing an owned dialog returns to the window behind it; only then
    // are the top-level windows tried in list order.
    if (left && usable(left->owner)) return left->owner;
    for (HWND top : wm.TopLevels())
        if (usable(top)) return top;
    return 0;
}

void Activation::Left(HWND hwnd) {
    if (hwnd != active_) return;
    HWND next = NextCandidate(hwnd);
    // Cleared after the choice and before Activate, which would otherwise take the departed window
    // as its previous one.
    active_ = 0;
    if (next) {
        Activate(next);
    } else {
        focus_ = 0;
        appActive_ = false;
    }
}

void Activation::LoseToDisplay() {
    WindowManager& wm = WindowManager::Get();
    // A second loss in a row stops here, so activeBeforeLoss_ is not overwritten with 0.
    if (!active_ && !appActive_) return;
    lostToDisplay_ = true;
    HWND was = active_;
    activeBeforeLoss_ = was;
    active_ = 0;
    appActive_ = false;
    // Each answer may activate a window again (an end attempt that opens a dialog): the
    // task is then active once more and the rest of the news is stale.
    if (wm.Find(was)) SendMessage(was, WM_NCACTIVATE, FALSE, 0);
    if (!active_ && wm.Find(was)) SendMessage(was, WM_ACTIVATE, WA_INACTIVE, 0);
    // A copy, because the handlers may create or destroy windows while the loop runs.
    const std::vector<HWND> tops = wm.TopLevels();
    for (HWND top : tops) {
        if (active_) return;
        if (wm.Find(top) && !wm.IsDesktop(top)) SendMessage(top, WM_ACTIVATEAPP, FALSE, 0);
    }
    if (active_) return;
    HWND old = focus_;
    focus_ = 0;
    if (wm.Find(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
}

void Activation::RegainFromDisplay() {
    if (!lostToDisplay_) return;
    lostToDisplay_ = false;
    HWND was = activeBeforeLoss_;
    activeBeforeLoss_ = 0;
    if (active_) return;  // already active again, by a click or a dialog
    Window* w = WindowManager::Get().Find(was);
    bool usable = w && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
    // Passing 0 rules out no window by its handle, unlike the call in Left.
    HWND next = usable ? was : NextCandidate(0);
    if (next) Activate(next);
}

}  // namespace platform

HWND GetActiveWindow(void) { return platform::Activation::Get().Active(); }

HWND SetActiveWindow(HWND hwnd) { return platform::Activation::Get().Activate(hwnd); }

HWND GetFocus(void) { return platform::Activation::Get().Focus(); }

HWND SetFocus(HWND hwnd) { return platform::Activation::Get().SetFocus(hwnd); }
