/*
 * Chooses a lock file path for one user and screen, and holds an flock on a file while an instance
 * wants it. DefaultPath joins a private folder, the machine's name and ScreenName's spelling of
 * the display; Acquire opens the path it is given and locks it. The open descriptor in fd_ carries
 * the lock, and -1 means that none is held.
 */
#include "kernel/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's cache folder for the lock, made 0700 when it is missing.
std::string CacheFolder() {
    std::string base = Environment("XDG_CACHE_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = Environment("HOME");
        if (home.empty() || home[0] != '/') return "";
        base = home + "/.cache";
    }
    // Both mkdir results are ignored because a folder that already exists is the normal case;
    // DefaultPath checks the returned folder instead.
    mkdir(base.c_str(), 0700);
    std::string folder = base + "/ruvadidav";
    mkdir(folder.c_str(), 0700);
    return folder;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::ScreenName(const char* display) {
    std::string name = display && *display ? display : "none";
    size_t colon = name.rfind(':');
    // The last colon splits the value, so the host may hold colons itself: "::1:10" gives host
    // "::1" and number "10", hence "::1:10.0".
    if (colon != std::string::npos) {
        std::string host = name.substr(0, colon), rest = name.substr(colon + 1);
        size_t dot = rest.find('.');
        std::string number = rest.substr(0, dot), screen = dot == std::string::npos ? "0" : rest.substr(dot + 1);
        if (host == "unix") host.clear();
        if (AllDigits(number) && AllDigits(screen)) return host + ":" + number + "." + screen;
    }
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

bool InstanceLock::IsPrivateFolder(const std::string& path) {
    struct stat info;
    if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string InstanceLock::DefaultPath() {
    std::string folder = Environment("XDG_RUNTIME_DIR");
    if (!IsPrivateFolder(folder)) folder = CacheFolder();
    if (!IsPrivateFolder(folder)) return "";
    // A home folder may be shared by several machines: the machine's name keeps their
    // screens apart.
    utsname machine;
    std::string node = uname(&machine) == 0 ? machine.nodename : "local";
    std::string name = node + "-" + ScreenName(std::getenv("DISPLAY"));
    // ScreenName keeps a '/' in the host of a well-formed display, so the whole name is cleaned
    // here to stay one path component.
    std::replace(name.begin(), name.end(), '/', '_');
    return folder + "/ruvadidav-" + name + ".lock";
}

bool InstanceLock::Acquire(const std::string& path) {
    // An flock belongs to the open file, not the process: without this release, a second Acquire
    // on the same path would be refused by our own earlier descriptor.
    Release();
    if (path.empty()) return true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
