// The Windows directory: the folder that holds the profile files (control.ini, win.ini) and
// the help files of the task's user.
#pragma once

#include <optional>
#include <string>

namespace platform {

// $RUVADIDAV_WINDOWS_DIR, else $XDG_CONFIG_HOME/ruvadidav, else ~/.config/ruvadidav. The
// folder need not exist yet.
std::string WindowsDirectory();

// Creates the Windows directory and its missing parents, 0700; false when it cannot be made.
bool EnsureWindowsDirectory();

// The path of a file of the Windows directory. Only a bare file name is accepted: a name
// with a directory part ("/" or "\"), "." or "..", or an empty name gives nullopt, so that
// profile access never leaves the Windows directory.
std::optional<std::string> WindowsFilePath(const char* name);

}  // namespace platform
