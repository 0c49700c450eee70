#include "kernel/WindowsDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string WindowsDirectory() {
    std::string dir = FromEnvironment("RUVADIDAV_WINDOWS_DIR");
    if (!dir.empty()) return dir;
    std::string config = FromEnvironment("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (config.empty() || config[0] != '/') {
        std::string home = FromEnvironment("HOME");
        config = (home.empty() ? std::string(".") : home) + "/.config";
    }
    return config + "/ruvadidav";
}

bool EnsureWindowsDirectory() {
    std::string dir = WindowsDirectory();
    // Make each missing parent in turn, like mkdir -p; what we make is the user's alone, as
    // the folder holds the screen-saver password.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> WindowsFilePath(const char* name) {
    if (!name || !*name) return std::nullopt;
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return std::nullopt;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return std::nullopt;
    return WindowsDirectory() + "/" + name;
}

}  // namespace platform
