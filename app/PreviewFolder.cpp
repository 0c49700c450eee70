/*
 * Sets up a throwaway folder for one run and points the environment at the Windows directory that
 * run is to use. Without a directory from the caller, the regular files of the user's own are
 * copied into a subfolder first. The object owns the folder and must outlive the run, since its
 * destructor deletes the whole tree.
 */
#include "app/PreviewFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "kernel/WindowsDirectory.h"

namespace fs = std::filesystem;

namespace {

// Copies the files of the folder from into the folder to. Only the folder's own files: the
// platform opens none below it. A folder that does not exist is a user without settings
// yet, which copies nothing.
bool CopyFiles(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::file_status status = fs::status(from, ec);
    // Tested before ec, which may also be set when the path does not exist.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) {
        error = "cannot read the Windows directory " + from.string() + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(status)) {
        error = "the Windows directory " + from.string() + " is not a folder";
        return false;
    }
    fs::directory_iterator it(from, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // An error code of its own: an entry whose type cannot be read is skipped and does not end
        // the copy.
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        // Leave before the loop's increment, which would overwrite the error in ec.
        if (!fs::copy_file(it->path(), to / it->path().filename(), ec)) break;
    }
    if (ec) {
        error = "cannot copy the Windows directory " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

PreviewFolder::~PreviewFolder() {
    std::error_code ignored;
    // Empty until mkdtemp has succeeded, so there is nothing to remove before that.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool PreviewFolder::Make(const std::string& windowsDir, std::string& error) {
    std::error_code ec;
    std::string base = fs::temp_directory_path(ec).string() + "/ruvadidav-preview-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (ec || !mkdtemp(name.data())) {
        error = "cannot make a temporary folder in " + fs::path(base).parent_path().string();
        return false;
    }
    // Recorded at once, so that the destructor also cleans up when a later step fails.
    folder_ = name.data();
    std::string dir = windowsDir;
    // A directory named by the caller is used in place, not copied.
    if (dir.empty()) {
        dir = folder_ + "/windows";
        if (!fs::create_directory(dir, ec)) {
            error = "cannot make a temporary folder " + dir + ": " + ec.message();
            return false;
        }
        if (!CopyFiles(platform::WindowsDirectory(), dir, error)) return false;
    }
    if (setenv("RUVADIDAV_WINDOWS_DIR", dir.c_str(), 1) != 0) {
        error = "cannot set RUVADIDAV_WINDOWS_DIR";
        return false;
    }
    return true;
}

std::string PreviewFolder::LockPath() const { return folder_ + "/instance.lock"; }
