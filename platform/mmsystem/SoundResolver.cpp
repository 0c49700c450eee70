/*
 * Reads the entry from win.ini on every call and keeps nothing in between: the value is cut to a
 * file name, placed as a path, and returned only if a regular file is there now.
 */
#include "mmsystem/SoundResolver.h"

#include <sys/stat.h>

#include "kernel/WindowsDirectory.h"
#include "winapi.h"

namespace platform {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EndsWithWav(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".wav";
}

}  // namespace

// Without a comma, find gives npos and the whole value is kept. " ding.wav , Beep" gives
// "ding.wav"; ", Beep" gives "".
std::string SoundResolver::FilePart(const std::string& value) {
    std::string file = value.substr(0, value.find(','));
    const size_t first = file.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = file.find_last_not_of(" \t");
    return file.substr(first, last - first + 1);
}

std::optional<std::string> SoundResolver::PathOf(const std::string& file) {
    if (file.empty()) return std::nullopt;
    // Tested first, because WindowsFilePath refuses every name with a slash in it.
    if (file.front() == '/') return file;
    return WindowsFilePath(file.c_str());
}

std::optional<std::string> SoundResolver::Resolve(const char* name) {
    if (!name || !*name) return std::nullopt;
    // The profile reader gives at most this many bytes; a longer entry is cut and then
    // names no file that exists.
    char value[512] = "";
    GetPrivateProfileString("sounds", name, "", value, sizeof value, "win.ini");
    std::string file = FilePart(value);
    // Only an empty file part falls back to the name: an entry that names a missing file resolves
    // to nothing.
    if (file.empty() && EndsWithWav(name)) file = name;
    std::optional<std::string> path = PathOf(file);
    if (!path || !IsRegularFile(*path)) return std::nullopt;
    return path;
}

}  // namespace platform
