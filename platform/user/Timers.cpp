/*
 * Keeps the running timers in one unsorted list, each with its period and its next due time. Set
 * adds or restarts an entry, and Due and NextDeadline scan the list for the earliest one the
 * caller's filter accepts. Neither scan moves a due time, so a timer stays due until its entry is
 * changed.
 */
#include "user/Timers.h"

#include <algorithm>

#include "kernel/Current.h"
#include "kernel/FaultInjection.h"
#include "kernel/LiveObjects.h"
#include "kernel/ProcInstances.h"
#include "kernel/TaskState.h"
#include "user/WindowManager.h"

namespace platform {

Timers& Timers::Get() { return Current<Timers>::Get(); }

UINT Timers::Set(HWND hwnd, UINT id, UINT elapse, FARPROC proc, uint64_t now) {
    if (hwnd && !WindowManager::Get().Find(hwnd)) return 0;
    if (proc && !ProcInstances::Get().Find(proc)) return 0;
    // An elapse of 10 becomes 55, and one of 200 stays 200.
    uint32_t period = std::max<uint32_t>(elapse, kSystemTickMs);
    if (hwnd) {
        for (Timer& t : timers_) {
            if (t.hwnd == hwnd && t.id == id) {
                // The same window and id again: the timer starts over with the new values.
                t.period = period;
                t.due = now + period;
                t.proc = proc;
                // Zero would mean failure, so id 0 is reported as 1 while the entry keeps id 0.
                return id ? id : 1;
            }
        }
    } else {
        // A timer of no window gets an id of ours, which is its result.
        id = nextThreadTimer_;
        // Ids run from 1 to 0x7FFF and then start at 1 again, never giving 0.
        nextThreadTimer_ = nextThreadTimer_ % 0x7FFF + 1;
    }
    timers_.push_back({hwnd, id, period, now + period, proc});
    ++Live().timers;
    return id ? id : 1;
}

bool Timers::Kill(HWND hwnd, UINT id) {
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    --Live().timers;
    return true;
}

void Timers::WindowDestroyed(HWND hwnd) {
    std::erase_if(timers_, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

Timers::Timer* Timers::Due(uint64_t now, const std::function<bool(HWND)>& accepts) {
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (now < t.due || !accepts(t.hwnd)) continue;
        // On equal due times the entry earlier in the list wins. The pointer returned is good only
        // until timers_ changes.
        if (!best || t.due < best->due) best = &t;
    }
    return best;
}

uint64_t Timers::NextDeadline(const std::function<bool(HWND)>& accepts) const {
    uint64_t deadline = Driver::kNoDeadline;
    for (const Timer& t : timers_)
        if (accepts(t.hwnd)) deadline = std::min(deadline, t.due);
    // The result may lie in the past when a timer is already overdue.
    return deadline;
}

}  // namespace platform

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, FARPROC timerProc) {
    if (platform::Faults().failSetTimer) return 0;
    return platform::Timers::Get().Set(hwnd, id, elapse, timerProc, platform::CurrentDriver().NowMs());
}

BOOL KillTimer(HWND hwnd, UINT id) { return platform::Timers::Get().Kill(hwnd, id) ? TRUE : FALSE; }
