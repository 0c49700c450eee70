// RunTask as the test harness calls it: it also tells what the task left alive at its end,
// after the services that counted it are gone; and with what an executable asks of a task
// beyond its command line.
#pragma once

#include <string>

#include "drivers/Driver.h"
#include "kernel/LiveObjects.h"
#include "kernel/ProfileOverlay.h"
#include "task.h"

namespace platform {

struct TaskOptions {
    // "Another instance is running" is asked of the per-user, per-screen lock. A
    // screen-saver host runs one process per monitor on one screen: none is a second.
    bool instanceLock = true;
    // Profile values for this run only (a host's options); the files stay as they are.
    ProfileOverlay profile;
};

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            const TaskOptions& options, LiveObjects& left);
int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            const TaskOptions& options);
int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            LiveObjects& left);

}  // namespace platform
