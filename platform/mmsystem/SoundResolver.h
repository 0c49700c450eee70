// Turns a sound name into the WAV file it stands for, from section [sounds] of win.ini in
// the Windows directory. An entry reads "name=file.wav,description": the file is the part
// before the first comma, trimmed. A bare file name lies in the Windows directory; an
// absolute path is taken as it stands, since win.ini is the user's own file. Any other
// path (a relative one with a folder, a drive letter) resolves to nothing. A name without
// an entry that is itself a file name ending in ".wav" resolves the same way.
#pragma once

#include <optional>
#include <string>

namespace platform {

class SoundResolver {
public:
    // The path of an existing regular file, or nullopt.
    static std::optional<std::string> Resolve(const char* name);

    // The file part of a [sounds] value ("ding.wav, Default Beep" gives "ding.wav").
    static std::string FilePart(const std::string& value);

    // Where a file named in win.ini lies, whether or not it exists; nullopt when refused.
    static std::optional<std::string> PathOf(const std::string& file);
};

}  // namespace platform
