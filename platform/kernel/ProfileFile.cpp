#include "kernel/ProfileFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace platform {

void (*ProfileFile::beforeRename)(const std::string&) = nullptr;

namespace {

// Holds a file descriptor and closes it on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the last writes reached the file.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// New profile files are the owner's alone: control.ini holds the screen-saver password.
constexpr unsigned kNewFileMode = 0600;

// The key under which the screen savers keep their shared password. A file holding it is
// never left readable by others, whichever key a write changes.
constexpr std::string_view kPasswordKey = "Password";

// The owner's write bit decides even for root, whom the system would let write anyway:
// a file or folder its owner made read-only is not written. For others the system decides.
bool MayWrite(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) && access(path.c_str(), W_OK) == 0;
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
    size_t slash = path_.rfind('/');
    folder_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

ProfileFile::ReadResult ProfileFile::ReadInto(std::string& bytes, unsigned& mode) const {
    bytes.clear();
    Descriptor fd(open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxSize)
        return ReadResult::Failed;
    mode = st.st_mode & 07777;
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Failed;
        if (n == 0) return ReadResult::Ok;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > kMaxSize) return ReadResult::Failed;  // it grew while we read
    }
}

std::string ProfileFile::Read() const {
    std::string bytes;
    unsigned mode = 0;
    if (ReadInto(bytes, mode) != ReadResult::Ok) bytes.clear();
    return bytes;
}

bool ProfileFile::Update(const std::function<void(ProfileText&)>& edit) const {
    // The lock is on the folder itself, so that it leaves no file behind.
    Descriptor lock(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() < 0) return false;
    while (flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    std::optional<ProfileFile> written = WrittenFile();
    if (!written) return false;
    std::string old;
    unsigned mode = kNewFileMode;
    switch (written->ReadInto(old, mode)) {
        case ReadResult::Failed: return false;  // what we could not read, we must not replace
        case ReadResult::Missing: old.clear(); break;
        case ReadResult::Ok:
            if (!MayWrite(written->path_)) return false;
            break;
    }
    if (!MayWrite(written->folder_)) return false;
    written->RemoveLeftovers();
    ProfileText text(old);
    edit(text);
    unsigned newMode = text.HoldsKey(kPasswordKey) ? mode & ~077u : mode;
    if (text.Bytes() == old && newMode == mode) return true;
    if (text.Bytes().size() > kMaxSize) return false;
    return written->Replace(text.Bytes(), newMode);
    // The lock goes when `lock` closes.
}

// A symbolic link is followed to the file it names, which is replaced in its own folder:
// the link stays a link. A link that names no file is not written.
std::optional<ProfileFile> ProfileFile::WrittenFile() const {
    struct stat st;
    if (lstat(path_.c_str(), &st) != 0) return errno == ENOENT ? std::optional(*this) : std::nullopt;
    if (!S_ISLNK(st.st_mode)) return *this;
    char* target = realpath(path_.c_str(), nullptr);
    if (!target) return std::nullopt;
    ProfileFile file(target);
    free(target);
    return file;
}

bool ProfileFile::Replace(const std::string& bytes, unsigned mode) const {
    std::string temporary = folder_ + "/." + name_ + ".new-XXXXXX";
    Descriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
    bool written = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && fsync(fd.get()) == 0;
    if (!fd.Close() || !written) {
        unlink(temporary.c_str());
        return false;
    }
    if (beforeRename) beforeRename(temporary);
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is lasting only once the folder is on disk too.
    Descriptor folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) fsync(folder.get());
    return true;
}

// A temporary file exists only while its writer holds the lock, so one found by the lock's
// holder belongs to a writer that died before its rename.
void ProfileFile::RemoveLeftovers() const {
    DIR* dir = opendir(folder_.c_str());
    if (!dir) return;
    std::string prefix = "." + name_ + ".new-";
    while (dirent* entry = readdir(dir)) {
        std::string_view entryName = entry->d_name;
        if (entryName.starts_with(prefix) && entryName.size() == prefix.size() + 6)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace platform
