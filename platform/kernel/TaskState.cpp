#include "kernel/TaskState.h"

#include "kernel/Current.h"

namespace platform {

TaskState& TaskState::Get() { return Current<TaskState>::Get(); }

// Every service that reaches the driver runs inside a task; a call outside one aborts in
// Get() rather than go on with a null driver.
Driver& CurrentDriver() { return *TaskState::Get().driver; }

bool TaskRunning() { return Current<TaskState>::Installed(); }

}  // namespace platform
