#include "kernel/TaskState.h"

#include <cstdlib>

#include "gdi/Compositor.h"
#include "gdi/DcTable.h"
#include "gdi/GdiObjects.h"
#include "kernel/FarPointers.h"
#include "kernel/LiveObjects.h"
#include "kernel/ProcInstances.h"
#include "user/Activation.h"
#include "user/ClassTable.h"
#include "user/Cursor.h"
#include "user/HookChain.h"
#include "user/KeyState.h"
#include "user/MessageQueue.h"
#include "user/RegisteredMessages.h"
#include "user/Timers.h"
#include "user/WindowManager.h"

namespace platform {

TaskState& TaskState::Get() {
    static TaskState state;
    return state;
}

Driver& CurrentDriver() {
    // Every service that reaches the driver runs inside a task; a call outside one is a
    // bug of the caller that must not go on with a null driver.
    if (!TaskState::Get().driver) std::abort();
    return *TaskState::Get().driver;
}

bool TaskRunning() { return TaskState::Get().driver != nullptr; }

void BootPlatform(Driver& driver) {
    TaskState::Get().driver = &driver;
    TaskState::Get().instance = kTaskInstance;
    Live() = LiveObjects{};
    ProcInstances::Get().Reset();
    FarPointers::Get().Reset();
    RegisteredMessages::Get().Reset();
    HookChain::Get().Reset();
    Timers::Get().Reset();
    KeyState::Get().Reset();
    MessageQueue::Get().Reset();
    DcTable::Get().Reset();
    GdiObjects::Get().Reset();
    ClassTable::Get().Reset();
    Activation::Get().Reset();
    WindowManager::Get().Reset();
    Compositor::Get().Reset(driver);
    Cursor::Get().Reset();
}

}  // namespace platform
