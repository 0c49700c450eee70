// Where the change-password dialog stores the password: who can read it, through a link,
// and what the user sees when it cannot be stored (a box, the dialog stays open, Cancel still
// ends it, and the old file stays as it was).
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Passwords.h"
#include "support/UnwritableProfile.h"

namespace {

using namespace saver_test;

HWND ChangeDialog() { return Window("Change Password"); }
HWND ConfigDialog() { return Window("Ruvadidav Configuration"); }

// From the Speed field to Set Password... and Space; when the settings cannot be read,
// protection is off and is first switched on. Returns when the dialog is up.
uint32_t OpenChangeDialog(Scenario& s, bool protectionOn) {
    uint32_t t = Tabs(s, 100, 3);
    if (!protectionOn) {
        s.Key(t, VK_SPACE);
        t += 5;
    }
    t = Tabs(s, t, 1);
    s.Key(t, VK_SPACE);
    return t + 20;
}

// Sets the password "pw" where none is stored and presses OK in both dialogs.
void SetPassword(Scenario& s, bool protectionOn) {
    uint32_t t = OpenChangeDialog(s, protectionOn);
    s.Type(t, "pw");
    t = Tabs(s, t + 8, 1);
    s.Type(t, "pw");
    s.Key(t + 8, VK_RETURN);
    s.At(t + 30, [] {
        EXPECT_EQ(ChangeDialog(), 0);
        EXPECT_NE(ConfigDialog(), 0);
    });
    s.Key(t + 40, VK_RETURN);
}

unsigned ModeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    return names;
}

// A Windows directory inside the scenario's own, which also holds files of the test harness.
std::string UseInnerWindowsDir(const Scenario& s) {
    const std::string dir = s.WindowsDir() + "/windows";
    setenv("RUVADIDAV_WINDOWS_DIR", dir.c_str(), 1);
    return dir;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

TEST(PasswordFile, TheFirstWriteMakesAFolderAndAFileOfTheOwnersAlone) {
    Scenario s;
    const std::string dir = UseInnerWindowsDir(s);
    mode_t mask = umask(022);
    SetPassword(s, false);
    EXPECT_EQ(RunSaver(s, "/c"), 1);
    umask(mask);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("pw"));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(dir + "/control.ini"), 0600u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"control.ini"}) << "no lock or temporary file is left";
}

TEST(PasswordFile, AFileOthersCouldReadIsMadeTheOwnersAlone) {
    Scenario s;
    const std::string dir = UseInnerWindowsDir(s);
    std::filesystem::create_directory(dir);
    WriteFile(dir + "/control.ini", SaverSection("PWProtected=1\n"));
    chmod((dir + "/control.ini").c_str(), 0644);
    SetPassword(s, true);
    EXPECT_EQ(RunSaver(s, "/c"), 1);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("pw"));
    EXPECT_EQ(ModeOf(dir + "/control.ini"), 0600u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"control.ini"}) << "no lock or temporary file is left";
}

// A control.ini that links to a file kept elsewhere (a dotfiles folder) stays a link, and the
// password reaches the file it names.
TEST(PasswordFile, ALinkIsWrittenThroughAndStaysALink) {
    Scenario s;
    const std::string dir = UseInnerWindowsDir(s), dotfiles = s.WindowsDir() + "/dotfiles";
    std::filesystem::create_directory(dir);
    std::filesystem::create_directory(dotfiles);
    WriteFile(dotfiles + "/saver.ini", SaverSection("PWProtected=1\n"));
    std::filesystem::create_symlink("../dotfiles/saver.ini", dir + "/control.ini");
    SetPassword(s, true);
    EXPECT_EQ(RunSaver(s, "/c"), 1);
    ASSERT_TRUE(std::filesystem::is_symlink(dir + "/control.ini"));
    EXPECT_EQ(std::filesystem::read_symlink(dir + "/control.ini"), "../dotfiles/saver.ini");
    const std::string target = ReadFile(dotfiles + "/saver.ini");
    EXPECT_NE(target.find("Password=" + EncodedText("pw")), std::string::npos) << target;
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"control.ini"});
    EXPECT_EQ(Entries(dotfiles), std::vector<std::string>{"saver.ini"});
}

class PasswordWriteFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(PasswordWriteFailure, ABoxSaysSoAndTheDialogStaysOpen) {
    Scenario s;
    UnwritableProfile profile(
        s, GetParam(), SaverSection("PWProtected=1\n") + "[ScreenSaver]\nPassword=" + EncodedText("secret") + "\n");
    ASSERT_EQ(profile.Error(), "");
    int checks = 0;  // a check runs only while the program runs: count them
    uint32_t t = OpenChangeDialog(s, profile.Readable());
    if (profile.Readable()) {  // the stored password is asked first
        s.Type(t, "secret");
        t = Tabs(s, t + 15, 1);
    }
    s.Type(t, "other");
    t = Tabs(s, t + 12, 1);
    s.Type(t, "other");
    s.Key(t + 12, VK_RETURN);
    t += 30;
    s.At(t, [&] {
        ++checks;
        ExpectNotSavedBox("The password could not be saved.");
        EXPECT_NE(ChangeDialog(), 0) << "the dialog stays open";
    });
    s.Key(t + 10, VK_RETURN);
    s.At(t + 30, [&] {
        ++checks;
        EXPECT_EQ(Window("Ruvadidav"), 0);
        EXPECT_NE(ChangeDialog(), 0);
    });
    s.Key(t + 40, VK_ESCAPE);
    s.At(t + 60, [&] {
        ++checks;
        EXPECT_EQ(ChangeDialog(), 0) << "Cancel ends it";
        EXPECT_NE(ConfigDialog(), 0);
    });
    s.Key(t + 70, VK_ESCAPE);
    EXPECT_EQ(RunSaver(s, "/c"), 1);
    EXPECT_EQ(checks, 3);
    profile.ExpectUnchanged(s);
}

INSTANTIATE_TEST_SUITE_P(Ways, PasswordWriteFailure, EveryWriteFailure(), WriteFailureName);

}  // namespace
