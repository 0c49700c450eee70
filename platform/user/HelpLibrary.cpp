/*
 * Loads a help file's bytes by name, from disk or from the carried table. Load turns the name into
 * a path, and ReadUserFile's three-way result decides whether the carried files are tried at all.
 */
#include "user/HelpLibrary.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "kernel/WindowsDirectory.h"
#include "user/HelpFile.h"

namespace platform {
namespace {

bool SameNameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    // Equal only if both names end together: "a" against "ab" leaves the loop with one character
    // over.
    return *a == *b;
}

// No lets the search go on to the carried files; Unreadable ends it.
enum class Found { No, Yes, Unreadable };

Found ReadUserFile(const std::string& path, std::string& bytes) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return Found::No;
    // A folder, a device or a huge file is not read at all.
    if (!S_ISREG(info.st_mode) || static_cast<size_t>(info.st_size) > HelpFile::kMaxSize) return Found::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Found::Unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is checked again because the file may have grown since stat. On this path bytes may
    // already hold data, which the caller must not use.
    if (in.bad() || bytes.size() > HelpFile::kMaxSize) return Found::Unreadable;
    return Found::Yes;
}

}  // namespace

std::optional<std::string> HelpLibrary::Load(const char* name) {
    std::optional<std::string> path = WindowsFilePath(name);
    // A refused name ends here and is not looked up among the carried files either.
    if (!path) return std::nullopt;
    std::string bytes;
    switch (ReadUserFile(*path, bytes)) {
        case Found::Yes: return bytes;
        case Found::Unreadable: return std::nullopt;
        case Found::No: break;
    }
    for (const CarriedHelpFile& file : CarriedHelpFiles())
        if (SameNameNoCase(file.name, name)) return std::string(reinterpret_cast<const char*>(file.bytes), file.size);
    return std::nullopt;
}

}  // namespace platform
