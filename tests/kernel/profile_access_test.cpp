// Who may read and write a profile file: the modes a write leaves, files that must not be
// written, and links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "winapi.h"
#include "windows_dir_fixture.h"

namespace {

using ProfileAccess = WindowsDirTest;

// Follows links, so a link gives the mode of the file it names. A path that cannot be examined
// gives 0, a mode that no test here expects, so a missing file fails the comparison.
unsigned ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A file that holds the screen savers' password is never left readable by others, whichever
// key is written; other files keep their mode.
struct ModeCase {
    const char* what;
    const char* before;
    unsigned modeBefore;
    const char* section;
    const char* key;
    const char* value;
    unsigned modeAfter;
};

class ProfileWriteMode : public WindowsDirTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ProfileWriteMode, LeavesThePasswordToTheOwner) {
    const ModeCase& c = GetParam();
    WriteFile("control.ini", c.before);
    // chmod takes no notice of the umask, so the file starts with exactly the mode of the case.
    chmod(PathOf("control.ini").c_str(), c.modeBefore);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"), TRUE);
    EXPECT_EQ(ModeOf(PathOf("control.ini")), c.modeAfter);
}

// What the file holds after the write decides. Writing k in section S turns 0604 into 0600,
// because Password still stands in the file, while deleting Password leaves 0644. Writing the same
// password again narrows the mode too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteMode,
    ::testing::Values(
        ModeCase{"password_written", "[S]\nk=1\n", 0644, "ScreenSaver", "Password", "X", 0600},
        ModeCase{"group_bits_go_too", "[S]\nk=1\n", 0660, "ScreenSaver", "password", "X", 0600},
        ModeCase{"other_key_beside_a_password", "[ScreenSaver]\nPassword=X\n", 0604, "S", "k", "1", 0600},
        ModeCase{"same_password_again", "[ScreenSaver]\nPassword=X\n", 0644, "ScreenSaver", "Password", "X", 0600},
        ModeCase{"no_password", "[S]\nk=1\n", 0644, "S", "k", "2", 0644},
        ModeCase{"password_deleted", "[ScreenSaver]\nPassword=X\n", 0644, "ScreenSaver", "Password", nullptr, 0644}),
    [](const auto& info) { return std::string(info.param.what); });

// Root may write any file; the file's own mode still says no.
TEST_F(ProfileAccess, AReadOnlyFileIsNotWritten) {
    const std::string before = "[ScreenSaver]\nPassword=X\n";
    // 0444 and 0400 deny the owner writing; 0044 denies the owner reading as well.
    for (unsigned mode : {0444u, 0400u, 0044u}) {
        WriteFile("control.ini", before);
        chmod(PathOf("control.ini").c_str(), mode);
        EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "Y", "control.ini"), FALSE) << mode;
        EXPECT_EQ(ReadFile("control.ini"), before);
        EXPECT_EQ(ModeOf(PathOf("control.ini")), mode);
        // Gives the owner write permission back, so that the next round can fill the file again
        // without being root.
        chmod(PathOf("control.ini").c_str(), 0600);
    }
}

TEST_F(ProfileAccess, ALinkThatNamesNoFileIsNotWritten) {
    // The target is relative, so it would lie beside the link. The write must neither create it
    // nor put a file in the link's place.
    std::filesystem::create_symlink("missing.ini", PathOf("control.ini"));
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", "control.ini"), FALSE);
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("control.ini")));
    EXPECT_FALSE(Exists("missing.ini"));
}

TEST_F(ProfileAccess, ALinkedFileKeepsItsModeAndPlace) {
    std::filesystem::create_directory(PathOf("elsewhere"));
    WriteFile("elsewhere/saver.ini", "[S]\nk=1\n");
    chmod(PathOf("elsewhere/saver.ini").c_str(), 0640);
    std::filesystem::create_symlink(PathOf("elsewhere/saver.ini"), PathOf("control.ini"));
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
    // is_symlink looks at the link itself: a new file renamed over the link, instead of over its
    // target, would show here.
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("control.ini")));
    EXPECT_EQ(ReadFile("elsewhere/saver.ini"), "[S]\nk=2\n");
    EXPECT_EQ(ModeOf(PathOf("elsewhere/saver.ini")), 0640u);
}

}  // namespace
