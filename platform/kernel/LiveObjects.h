// The count of every object a task holds through an acquire/release pair. Each service
// counts up on acquire and down on release, here and nowhere else, so that a test can ask
// that a run leave nothing alive.
#pragma once

#include <string>

namespace platform {

struct LiveObjects {
    int windows = 0, classes = 0, dcs = 0, pens = 0, brushes = 0, fonts = 0, timers = 0, procInstances = 0, hooks = 0,
        captures = 0;
    int Total() const;
    // "windows=1 timers=1": the nonzero counts, or "" when nothing is alive.
    std::string Describe() const;
};

// The running task's counts.
LiveObjects& Live();

}  // namespace platform
