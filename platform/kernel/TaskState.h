// What the platform knows of the running task: its driver and its instance handles.
#pragma once

#include "drivers/Driver.h"
#include "kernel/ProfileOverlay.h"
#include "winapi.h"

namespace platform {

// Handle values of the task's module. They lie outside every handle table's range.
constexpr HINSTANCE kTaskInstance = 0x7E00;
constexpr HINSTANCE kOtherInstance = 0x7E20;  // the previous instance, when one runs
constexpr HMODULE kPenServicesModule = 0x7F00;

class TaskState {
public:
    explicit TaskState(Driver& driver) : driver(&driver) {}
    static TaskState& Get();

    Driver* driver;
    HINSTANCE instance = kTaskInstance;
    // Profile values given for this run only (RunTask's options).
    ProfileOverlay profileOverlay;
};

// The running task's driver. Only valid while a task runs (RunTask makes its services).
Driver& CurrentDriver();
bool TaskRunning();

}  // namespace platform
