// RunTask as the test harness calls it: it also tells what the task left alive at its end,
// after the services that counted it are gone.
#pragma once

#include <string>

#include "drivers/Driver.h"
#include "kernel/LiveObjects.h"
#include "task.h"

namespace platform {

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            LiveObjects& left);

}  // namespace platform
