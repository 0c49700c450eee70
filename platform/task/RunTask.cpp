// Start-up of a task: its services, the instance lock, the driver, the entry.
#include "task/RunTask.h"

#include <sys/prctl.h>

#include <vector>

#include "kernel/FaultInjection.h"
#include "kernel/InstanceLock.h"
#include "task/TaskServices.h"

namespace platform {
std::string CommandTail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

bool AsksForSaverMode(const std::string& tail) {
    for (const char* text : {"/s", "-s", "s"})
        if (lstrcmpi(tail.c_str(), text) == 0) return true;
    return false;
}

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            const TaskOptions& options, LiveObjects& left) {
    TaskServices services(driver, module);
    // A task holds what its user types, passwords among it, in its memory: no core file
    // and no debugger of another process may read it. Every mode, since passwords are
    // typed in the settings as well as in the saver.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    TaskState::Get().profileOverlay = options.profile;

    InstanceLock lock;
    bool first = true;
    if (options.instanceLock) {
        const std::string& lockPath = Faults().instanceLockPath;
        first = lock.Acquire(lockPath.empty() ? InstanceLock::DefaultPath() : lockPath);
    }

    // A second saver makes no window and ends at once. Started, the display would show its
    // window for a moment and take the keyboard and the pointer from the saver that runs,
    // which takes them back: each waits for the other.
    bool saver = AsksForSaverMode(commandTail);
    if (first || !saver) driver.Start(saver ? DisplayMode::Saver : DisplayMode::Desktop);
    Compositor::Get().Start(driver);
    Cursor::Get().Start(driver);

    // The entry gets a writable copy: the command line is the task's own buffer.
    std::vector<char> line(commandTail.begin(), commandTail.end());
    line.push_back('\0');
    int result = entry ? entry(TaskState::Get().instance, first ? 0 : kOtherInstance, line.data(), SW_SHOWNORMAL) : 0;

    Compositor::Get().PresentDirty();
    ClassTable::Get().ReleaseTaskClasses();
    left = Live();
    return result;
}

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            const TaskOptions& options) {
    LiveObjects left;
    return RunTask(driver, module, entry, commandTail, options, left);
}

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail,
            LiveObjects& left) {
    return RunTask(driver, module, entry, commandTail, TaskOptions(), left);
}

int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail) {
    LiveObjects left;
    return RunTask(driver, module, entry, commandTail, TaskOptions(), left);
}

}  // namespace platform
