// Where the lock that tells a second instance lives, and what it takes for the same screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/InstanceLock.h"

namespace platform {
namespace {

// A "unix" host is dropped and a missing screen number becomes ".0", so "unix:0", ":0" and ":0.0"
// all give ":0.0". A slash turns into an underscore, which keeps the name a single path component.
// The long display number comes through digit for digit, so it is not squeezed into an integer,
// and an empty or unset display gives "none".
TEST(InstanceLock, OneScreenHasOneName) {
    struct Case {
        const char* display;
        const char* name;
    } cases[] = {
        {":0", ":0.0"},
        {":0.0", ":0.0"},
        {"unix:0", ":0.0"},
        {":1", ":1.0"},
        {":0.1", ":0.1"},
        {"host.example.org:10.0", "host.example.org:10.0"},
        {"host.example.org:10", "host.example.org:10.0"},
        {"", "none"},
        {nullptr, "none"},
        {"x/../y", "x_.._y"},
        {":0.", ":0."},
        {":a.0", ":a.0"},
        {":99999999999999999999999", ":99999999999999999999999.0"},
    };
    for (const Case& c : cases) {
        // A null display can't be made into a trace string, so the unset case gets a label.
        SCOPED_TRACE(c.display ? c.display : "(unset)");
        EXPECT_EQ(InstanceLock::ScreenName(c.display), c.name);
    }
}

// A temporary folder standing in for the user's runtime and home folders.
class LockFolders : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X's in place, so root_ is set only after it has
    // succeeded.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "ruvadidav-lock.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The values are saved before anything is changed. An empty optional means the variable
        // was unset, which is not the same as set to an empty string.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME", "DISPLAY"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        // With no cache variable set, the cache folder must be found through HOME, which points
        // into the temporary folder.
        unsetenv("XDG_CACHE_HOME");
        setenv("HOME", (root_ + "/home").c_str(), 1);
        mkdir((root_ + "/home").c_str(), 0755);
    }
    // Variables that were unset are unset again instead of being left empty, so later tests in the
    // process see the environment as it was.
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        std::filesystem::remove_all(root_);
    }
    // mkdir's mode is cut down by the umask, so chmod sets it exactly: under a umask of 022, 01777
    // would come out as 01755.
    std::string Folder(const std::string& name, mode_t mode) {
        std::string path = root_ + "/" + name;
        mkdir(path.c_str(), mode);
        chmod(path.c_str(), mode);
        return path;
    }
    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LockFolders, OnlyAFolderOfTheUsersOwnIsPrivate) {
    EXPECT_TRUE(InstanceLock::IsPrivateFolder(Folder("own", 0700)));
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(Folder("group", 0750)));
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(Folder("others", 0701)));
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(Folder("sticky", 01777)));
    // The link's target is the folder that passed above, so the refusal can only come from the
    // link itself.
    ASSERT_EQ(symlink((root_ + "/own").c_str(), (root_ + "/link").c_str()), 0);
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(root_ + "/link")) << "a link another user made could point anywhere";
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(root_ + "/missing"));
    EXPECT_FALSE(InstanceLock::IsPrivateFolder(""));
    std::string theirs = Folder("theirs", 0700);
    // Giving a folder to another user takes root, so this case is tried only then.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(theirs.c_str(), 4242, 4242), 0);
        EXPECT_FALSE(InstanceLock::IsPrivateFolder(theirs)) << "another user's folder";
    }
}

TEST_F(LockFolders, TheLockLivesInTheRuntimeFolderOrElseInTheUsersCache) {
    setenv("DISPLAY", ":0", 1);
    setenv("XDG_RUNTIME_DIR", Folder("run", 0700).c_str(), 1);
    std::string path = InstanceLock::DefaultPath();
    // rfind with position 0 matches only at the start, so this checks a prefix and leaves the rest
    // of the name open.
    EXPECT_EQ(path.rfind(root_ + "/run/ruvadidav-", 0), 0u) << path;
    setenv("DISPLAY", ":0.0", 1);
    EXPECT_EQ(InstanceLock::DefaultPath(), path) << "the same screen, the same lock";

    // A runtime folder that others can reach (or none) is not used: the user's cache is.
    for (const char* runtime : {"shared", ""}) {
        SCOPED_TRACE(runtime);
        // setenv copies the value, so the temporary string from Folder may go at the end of the
        // statement.
        setenv("XDG_RUNTIME_DIR", *runtime ? Folder(runtime, 01777).c_str() : "", 1);
        path = InstanceLock::DefaultPath();
        EXPECT_EQ(path.rfind(root_ + "/home/.cache/ruvadidav/ruvadidav-", 0), 0u) << path;
        // The fixture makes only the home folder, so DefaultPath must have made the cache folder
        // itself, and made it private.
        EXPECT_TRUE(InstanceLock::IsPrivateFolder(root_ + "/home/.cache/ruvadidav"));
    }

    // A cache folder that others can reach is not used either: no lock at all.
    chmod((root_ + "/home/.cache/ruvadidav").c_str(), 0777);
    // The runtime variable is still empty from the loop's last round, so neither place is left and
    // the path is empty.
    EXPECT_EQ(InstanceLock::DefaultPath(), "");
    InstanceLock lock;
    EXPECT_TRUE(lock.Acquire("")) << "without a lock the task runs as the first";
}

TEST_F(LockFolders, ASecondHolderOfTheSameScreensLockIsTheSecondInstance) {
    setenv("XDG_RUNTIME_DIR", Folder("run", 0700).c_str(), 1);
    setenv("DISPLAY", ":5", 1);
    // Both locks live in one process, so the refusal must hold between two lock objects, not just
    // between two processes.
    InstanceLock first, second;
    ASSERT_TRUE(first.Acquire(InstanceLock::DefaultPath()));
    // Another spelling of the same screen: ":5" and "unix:5.0" both become ":5.0", so both objects
    // ask for one path.
    setenv("DISPLAY", "unix:5.0", 1);
    EXPECT_FALSE(second.Acquire(InstanceLock::DefaultPath()));
    first.Release();
    EXPECT_TRUE(second.Acquire(InstanceLock::DefaultPath()));
}

}  // namespace
}  // namespace platform
