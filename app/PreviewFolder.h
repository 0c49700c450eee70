// The temporary folder of one preview run. It holds the run's instance lock, so that a
// preview is never "another instance" of a saver that runs, and, unless the caller names a
// Windows directory, a copy of the user's: the saver writes its settings and the password
// there, so that a scripted OK or Set Password leaves the user's files as they were. The
// folder goes, with everything in it, when the run ends.
#pragma once

#include <string>

class PreviewFolder {
public:
    PreviewFolder() = default;
    ~PreviewFolder();  // removes the folder
    PreviewFolder(const PreviewFolder&) = delete;
    PreviewFolder& operator=(const PreviewFolder&) = delete;

    // Makes the folder and sets RUVADIDAV_WINDOWS_DIR to the Windows directory of the run:
    // windowsDir when it is not empty, else a copy of the user's one. False, with the reason
    // in error, when the folder cannot be made or the user's files cannot be copied.
    bool Make(const std::string& windowsDir, std::string& error);

    // The path of the run's instance lock, inside the folder.
    std::string LockPath() const;

private:
    std::string folder_;
};
