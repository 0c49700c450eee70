// Where help files come from: the Windows directory first, then the system help files
// that the platform carries inside itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CarriedHelpFile {
    const char* name;
    const unsigned char* bytes;
    size_t size;
};

// The help files built into the platform (generated from platform/help at build time).
const std::vector<CarriedHelpFile>& CarriedHelpFiles();

class HelpLibrary {
public:
    // The bytes of the help file of that name: a bare file name (no "/", "\", "." or "..")
    // in the Windows directory, else a carried file of that name, compared without regard
    // to case. nullopt when neither exists, the name is refused, or the file in the Windows
    // directory cannot be read or is larger than HelpFile::kMaxSize; such a file does not
    // fall back to the carried one, as the user's own file shadows it.
    static std::optional<std::string> Load(const char* name);
};

}  // namespace platform
