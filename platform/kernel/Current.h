// The running task's instance of a service. The task's services (made when a task starts,
// destroyed when it ends) install each of their instances here for the task's life, so a
// layer reaches its service without knowing who owns it, and a new task starts from new
// instances with nothing of the one before.
#pragma once

#include <typeinfo>

namespace platform {

// Says which service was asked for outside a task and aborts: going on with a service of
// no task would act on state that belongs to nobody.
[[noreturn]] void NoTaskFor(const char* service);
// The same for a second task started while one runs: one task per process at a time.
[[noreturn]] void TaskAlreadyRuns(const char* service);

template <class Service>
class Current {
public:
    static Service& Get() {
        if (!instance_) NoTaskFor(typeid(Service).name());
        return *instance_;
    }
    static bool Installed() { return instance_ != nullptr; }
    // Only the task's services call this: with their instance at start, with nullptr at end.
    static void Install(Service* instance) {
        if (instance && instance_) TaskAlreadyRuns(typeid(Service).name());
        instance_ = instance;
    }

private:
    static inline Service* instance_ = nullptr;
};

}  // namespace platform
