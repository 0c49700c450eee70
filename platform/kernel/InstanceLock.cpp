#include "kernel/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::DefaultPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir = runtime && *runtime ? runtime : "/tmp";
    const char* display = std::getenv("DISPLAY");
    std::string name = display && *display ? display : "none";
    // A display name holds ':' and '.', and could hold '/': keep the file name plain.
    for (char& c : name)
        if (c == '/') c = '_';
    return dir + "/ruvadidav-" + std::to_string(getuid()) + "-" + name + ".lock";
}

bool InstanceLock::Acquire(const std::string& path) {
    Release();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

}  // namespace platform
