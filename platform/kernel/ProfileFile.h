// A profile file on disk: read whole, and replaced whole so that no reader or crash ever
// sees half a file.
//
// A write takes an exclusive lock on the profile's folder, reads the file again under it,
// applies the edit, writes the result to a temporary file in the same folder
// (".NAME.new-XXXXXX") with the old file's mode, flushes it to disk, renames it over the old
// file and flushes the folder. Two writers therefore never lose each other's changes, and a
// writer that dies leaves either the old file or the new one, never a mix. A symbolic link is
// written through to the file it names. A file or folder without its owner's write bit is
// not written. New files are 0600, and a file that holds a "Password" key loses the group's
// and others' bits, since the screen savers' shared password lives under that key.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kernel/ProfileText.h"

namespace platform {

class ProfileFile {
public:
    // Files above this size read as empty and are not rewritten: a profile is a few lines.
    static constexpr size_t kMaxSize = 64u << 20;

    explicit ProfileFile(std::string path);

    // The file's bytes; empty when the file is missing, unreadable, too large or no regular
    // file. Reading never changes the file.
    std::string Read() const;

    // Applies edit to the file's text and, when the text or the mode changed, replaces the
    // file. False when the file could not be read or replaced; the old file then stays whole.
    bool Update(const std::function<void(ProfileText&)>& edit) const;

    // Called, when set, after the temporary file is complete and before the rename: tests
    // stop a writer there.
    static void (*beforeRename)(const std::string& temporaryPath);

private:
    enum class ReadResult { Ok, Missing, Failed };
    ReadResult ReadInto(std::string& bytes, unsigned& mode) const;
    std::optional<ProfileFile> WrittenFile() const;
    bool Replace(const std::string& bytes, unsigned mode) const;
    void RemoveLeftovers() const;

    std::string path_;
    std::string folder_;
    std::string name_;
};

}  // namespace platform
