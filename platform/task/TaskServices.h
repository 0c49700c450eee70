// The platform's services for one task: the one instance of each that the layers reach
// through their Get(). RunTask makes it when the task starts and destroys it when the task
// ends, so making it is the reset: a task sees nothing of the one before, and a service
// cannot be left out of the reset, only out of this list, where Get() would abort.
#pragma once

#include "drivers/Driver.h"
#include "gdi/DcTable.h"
#include "gdi/FontResolver.h"
#include "gdi/GdiObjects.h"
#include "kernel/FarPointers.h"
#include "kernel/LiveObjects.h"
#include "kernel/Module.h"
#include "kernel/ProcInstances.h"
#include "kernel/TaskState.h"
#include "task.h"
#include "task/Installed.h"
#include "user/Activation.h"
#include "user/ButtonControl.h"
#include "user/ClassTable.h"
#include "user/Compositor.h"
#include "user/Cursor.h"
#include "user/DialogRecord.h"
#include "user/EditControl.h"
#include "user/HelpWindow.h"
#include "user/HookChain.h"
#include "user/IconTable.h"
#include "user/KeyState.h"
#include "user/MessageQueue.h"
#include "user/RegisteredMessages.h"
#include "user/StaticControl.h"
#include "user/SystemMenu.h"
#include "user/Timers.h"
#include "user/WindowManager.h"

namespace platform {

class TaskServices {
public:
    // A module image without a valid definition (as the platform's own tests run) leaves
    // the task's module nameless and without resources.
    TaskServices(Driver& driver, const ModuleImage& module);

private:
    // Made in the order of the layers, each after the services it uses, and destroyed in
    // the reverse order.
    Installed<LiveObjects> live_;
    Installed<TaskState> task_;
    Installed<ProcInstances> procInstances_;
    Installed<FarPointers> farPointers_;
    Installed<Module> module_;

    Installed<GdiObjects> gdiObjects_;
    Installed<DcTable> dcs_;
    Installed<FontResolver> fonts_;

    Installed<Compositor> compositor_;
    Installed<WindowManager> windows_;
    Installed<ClassTable> classes_;
    Installed<Activation> activation_;
    Installed<KeyState> keys_;
    Installed<Cursor> cursor_;
    Installed<MessageQueue> queue_;
    Installed<Timers> timers_;
    Installed<HookChain> hooks_;
    Installed<RegisteredMessages> registeredMessages_;
    Installed<DialogTable> dialogs_;
    Installed<IconTable> icons_;
    Installed<SystemMenu> systemMenus_;
    Installed<ButtonStates> buttons_;
    Installed<EditStates> edits_;
    Installed<StaticStates> statics_;
    Installed<HelpWindowState> helpWindow_;
};

}  // namespace platform
