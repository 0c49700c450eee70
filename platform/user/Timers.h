// Timers. A timer never fires faster than the system tick of 55 ms; at most one WM_TIMER
// per timer is made at a time, and the next one is due a period after the last was made,
// so a slow program gets fewer ticks instead of a pile of them. Due times are on the
// driver's 64-bit clock: the 32-bit tick wraps after 49.7 days, and a due time just past
// the wrap must neither look due at once nor never.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "winapi.h"

namespace platform {

constexpr uint32_t kSystemTickMs = 55;

class Timers {
public:
    struct Timer {
        HWND hwnd = 0;
        UINT id = 0;
        uint32_t period = 0;
        uint64_t due = 0;
        FARPROC proc = nullptr;
    };

    static Timers& Get();

    // The value SetTimer returns: nonzero on success.
    UINT Set(HWND hwnd, UINT id, UINT elapse, FARPROC proc, uint64_t now);
    bool Kill(HWND hwnd, UINT id);
    // The window is gone: its timers stop. One it never killed stays counted as alive.
    void WindowDestroyed(HWND hwnd);

    // The due timer (earliest first) that passes accepts, or nullptr.
    Timer* Due(uint64_t now, const std::function<bool(HWND)>& accepts);
    // When the next timer that passes accepts falls due; Driver::kNoDeadline when none will.
    uint64_t NextDeadline(const std::function<bool(HWND)>& accepts) const;

private:
    std::vector<Timer> timers_;
    UINT nextThreadTimer_ = 1;
};

}  // namespace platform
