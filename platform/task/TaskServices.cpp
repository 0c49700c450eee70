/*
 * Loads the module image last, once every service is installed.
 */
#include "task/TaskServices.h"

namespace platform {

TaskServices::TaskServices(Driver& driver, const ModuleImage& module) : task_(driver) { LoadModule(module, *module_); }

}  // namespace platform
