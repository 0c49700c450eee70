// "Another instance is running": a lock file held with flock for the task's life, one per
// user and display. A second process that asks for it while the first holds it is the
// second instance.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file for this user and display: in $XDG_RUNTIME_DIR, else /tmp.
    static std::string DefaultPath();

    // True when this holder now has the lock; false when another holder has it. A lock
    // file that cannot be opened at all counts as free: the task then runs as the first.
    bool Acquire(const std::string& path);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace platform
