// "Another instance is running": a lock file held with flock for the task's life, one per
// user and screen. A second process that asks for it while the first holds it is the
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

    // The lock file for this user and screen: in $XDG_RUNTIME_DIR, else in the user's own
    // cache folder ($XDG_CACHE_HOME or ~/.cache, then "ruvadidav"), never in a folder that
    // another user could make first and hold. Empty when neither folder is private.
    static std::string DefaultPath();
    // The screen that a DISPLAY value names, in one spelling: ":0", ":0.0" and "unix:0"
    // are all ":0.0". A value that is no display name is kept, with '/' made '_'.
    static std::string ScreenName(const char* display);
    // A folder that only this user can reach: a real folder (not a link), owned by the
    // effective user, with no access for group or others.
    static bool IsPrivateFolder(const std::string& path);

    // True when this holder now has the lock; false when another holder has it. A lock
    // file that cannot be opened at all (or no path) counts as free: the task then runs as
    // the first, since nobody can be kept from starting by a file they cannot lock.
    bool Acquire(const std::string& path);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace platform
