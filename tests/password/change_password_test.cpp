// The change-password dialog, opened from the configuration dialog's Set Password...
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "password/Password.h"
#include "resources/ids.h"
#include "support/DialogScript.h"
#include "support/Passwords.h"

namespace {

using namespace saver_test;

std::string Profile(const char* storedPassword) {
    std::string p = SaverSection("PWProtected=1\n");
    if (storedPassword) p += "[ScreenSaver]\nPassword=" + EncodedText(storedPassword) + "\n";
    return p;
}

HWND ChangeDialog() {
    HWND dlg = Window("Change Password");
    return dlg && GetDlgItem(dlg, IDC_NEWPASSWORD) ? dlg : 0;
}

// The message box the change-password dialog shows is the active window then.
HWND MessageBoxUp() {
    HWND active = GetActiveWindow();
    return active && active != ChangeDialog() && !GetDlgItem(active, IDC_SPEED) ? active : 0;
}

BOOL Enabled(int id) { return IsWindowEnabled(GetDlgItem(ChangeDialog(), static_cast<int16_t>(id))); }
int FocusedId() { return GetDlgCtrlID(GetFocus()); }
WORD DefaultId() { return LOWORD(SendMessage(ChangeDialog(), DM_GETDEFID, 0, 0)); }

// Tab four times from Speed to Set Password..., then Space: the dialog is up at the time returned.
uint32_t OpenChangeDialog(Scenario& s) {
    uint32_t t = Tabs(s, 100, 4);
    s.Key(t, VK_SPACE);
    return t + 20;
}

void CloseAll(Scenario& s, uint32_t t) {
    s.Key(t, VK_ESCAPE);
    s.Key(t + 10, VK_ESCAPE);
}

TEST(ChangePassword, WithoutAStoredPassword) {
    Scenario s;
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    s.At(t, [] {
        ASSERT_NE(ChangeDialog(), 0);
        EXPECT_FALSE(Enabled(IDC_OLDPASSWORD));
        EXPECT_FALSE(Enabled(IDC_OLDLABEL));
        EXPECT_TRUE(Enabled(IDC_NEWPASSWORD));
        EXPECT_TRUE(Enabled(IDC_RETYPEPASSWORD));
        EXPECT_FALSE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDCANCEL);
        EXPECT_EQ(FocusedId(), IDC_NEWPASSWORD);
    });
    s.Type(t + 5, "a");
    s.At(t + 20, [] {
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDOK);
    });
    s.Key(t + 25, VK_BACK);
    s.At(t + 40, [] {
        EXPECT_FALSE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDCANCEL);
    });
    // Enter with the new field empty ends the dialog as Cancel.
    s.Key(t + 50, VK_RETURN);
    s.At(t + 70, [] { EXPECT_EQ(ChangeDialog(), 0); });
    s.Key(t + 80, VK_ESCAPE);  // the configuration dialog
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), "<absent>");
}

TEST(ChangePassword, WithAStoredPassword) {
    Scenario s;
    s.WriteFile("control.ini", Profile("secret"));
    uint32_t t = OpenChangeDialog(s);
    s.At(t, [] {
        ASSERT_NE(ChangeDialog(), 0);
        EXPECT_TRUE(Enabled(IDC_OLDPASSWORD));
        for (int id : {IDC_NEWPASSWORD, IDC_NEWLABEL, IDC_RETYPEPASSWORD, IDC_RETYPELABEL})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_EQ(FocusedId(), IDC_OLDPASSWORD);
    });
    s.Type(t + 5, "x");
    s.At(t + 20, [] {
        for (int id : {IDC_NEWPASSWORD, IDC_NEWLABEL, IDC_RETYPEPASSWORD, IDC_RETYPELABEL})
            EXPECT_TRUE(Enabled(id)) << id;
    });
    s.Key(t + 25, VK_TAB);
    s.Type(t + 30, "abc");
    s.At(t + 45, [] { EXPECT_TRUE(Enabled(IDOK)) << "typing in the new field keeps OK"; });
    s.KeyDown(t + 50, VK_SHIFT);
    s.Key(t + 51, VK_TAB);
    s.KeyUp(t + 53, VK_SHIFT);
    s.Key(t + 60, VK_END);
    s.Key(t + 63, VK_BACK);
    s.At(t + 80, [] {
        for (int id : {IDC_NEWPASSWORD, IDC_NEWLABEL, IDC_RETYPEPASSWORD, IDC_RETYPELABEL})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(ItemText(ChangeDialog(), IDC_NEWPASSWORD), "abc") << "what they hold stays";
    });
    CloseAll(s, t + 90);
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("secret"));
}

TEST(ChangePassword, MismatchClearsBothNewFields) {
    Scenario s;
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "abc");
    s.Key(t + 10, VK_TAB);
    s.Type(t + 15, "abd");
    s.Key(t + 25, VK_RETURN);
    s.At(t + 40, [] { EXPECT_NE(MessageBoxUp(), 0); });
    s.Key(t + 50, VK_RETURN);
    s.At(t + 70, [] {
        ASSERT_NE(ChangeDialog(), 0);
        EXPECT_EQ(ItemText(ChangeDialog(), IDC_NEWPASSWORD), "");
        EXPECT_EQ(ItemText(ChangeDialog(), IDC_RETYPEPASSWORD), "");
        EXPECT_EQ(FocusedId(), IDC_NEWPASSWORD);
    });
    s.Type(t + 75, "z");
    s.At(t + 80,
         [] { EXPECT_EQ(ItemText(ChangeDialog(), IDC_NEWPASSWORD), "z") << "the next key goes to the new field"; });
    CloseAll(s, t + 90);
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), "<absent>");
}

TEST(ChangePassword, WrongOldPasswordClearsAllThree) {
    Scenario s;
    s.WriteFile("control.ini", Profile("secret"));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "guess");
    s.Key(t + 15, VK_TAB);
    s.Type(t + 20, "new");
    s.Key(t + 30, VK_TAB);
    s.Type(t + 35, "new");
    s.Key(t + 45, VK_RETURN);
    s.At(t + 60, [] { EXPECT_NE(MessageBoxUp(), 0); });
    s.Key(t + 70, VK_RETURN);
    s.At(t + 90, [] {
        for (int id : {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_RETYPEPASSWORD})
            EXPECT_EQ(ItemText(ChangeDialog(), id), "") << id;
        EXPECT_EQ(FocusedId(), IDC_OLDPASSWORD);
    });
    s.Type(t + 95, "z");
    s.At(t + 100,
         [] { EXPECT_EQ(ItemText(ChangeDialog(), IDC_OLDPASSWORD), "z") << "the next key goes to the old field"; });
    CloseAll(s, t + 110);
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("secret"));
}

// With a password stored, OK stays enabled and the default button whatever the new field
// holds: emptied again, Enter in the retype field still runs OK and removes the password.
TEST(ChangePassword, OkStaysTheDefaultWhileAPasswordIsStored) {
    Scenario s;
    s.WriteFile("control.ini", Profile("secret"));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "secret");
    s.Key(t + 15, VK_TAB);
    s.Type(t + 20, "a");
    s.Key(t + 25, VK_BACK);
    s.At(t + 40, [] {
        EXPECT_EQ(FocusedId(), IDC_NEWPASSWORD);
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_NE(DefaultId(), IDCANCEL);
    });
    s.Key(t + 45, VK_TAB);
    s.Key(t + 50, VK_RETURN);
    s.At(t + 70, [] { EXPECT_EQ(ChangeDialog(), 0); });
    s.Key(t + 80, VK_ESCAPE);  // the configuration dialog
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), "");
}

std::string SwapLetterCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The stored form is compared with the encoded old text ignoring case, so a stored value
// written in other letters still takes the right password.
TEST(ChangePassword, StoredPasswordInAnotherLetterCaseIsAccepted) {
    const std::string stored = SwapLetterCase(EncodedText("secret"));
    ASSERT_NE(stored, EncodedText("secret")) << "the stored form holds letters";
    Scenario s;
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n") + "[ScreenSaver]\nPassword=" + stored + "\n");
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "secret");
    s.Key(t + 15, VK_TAB);
    s.Type(t + 20, "new");
    s.Key(t + 30, VK_TAB);
    s.Type(t + 35, "new");
    s.Key(t + 45, VK_RETURN);
    s.At(t + 60, [] {
        EXPECT_EQ(MessageBoxUp(), 0) << "no wrong-password box";
        EXPECT_EQ(ChangeDialog(), 0);
    });
    s.Key(t + 70, VK_ESCAPE);  // the configuration dialog
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("new"));
}

TEST(ChangePassword, CorrectOldWithEmptyNewRemovesThePassword) {
    Scenario s;
    s.WriteFile("control.ini", Profile("secret"));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "SECRET");  // another letter case is accepted
    s.Key(t + 20, VK_RETURN);
    s.At(t + 40, [] { EXPECT_EQ(ChangeDialog(), 0); });
    // The next opening starts in the no-password state: from OK, Shift+Tab goes back to
    // Set Password...
    s.KeyDown(t + 50, VK_SHIFT);
    s.Key(t + 51, VK_TAB);
    s.KeyUp(t + 53, VK_SHIFT);
    s.Key(t + 56, VK_SPACE);
    s.At(t + 80, [] {
        ASSERT_NE(ChangeDialog(), 0);
        EXPECT_FALSE(Enabled(IDC_OLDPASSWORD));
        EXPECT_EQ(FocusedId(), IDC_NEWPASSWORD);
    });
    CloseAll(s, t + 90);
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), "");
}

// The new text typed in small letters and retyped in capitals is the same password; its
// stored form is what the unlock dialog compares a typed password with.
TEST(ChangePassword, StoresTheEncodedNewPassword) {
    Scenario s;
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "hello");
    s.Key(t + 15, VK_TAB);
    s.Type(t + 20, "HELLO");
    s.Key(t + 35, VK_RETURN);
    s.At(t + 50, [] { EXPECT_EQ(ChangeDialog(), 0); });
    s.Key(t + 60, VK_RETURN);  // OK in the configuration dialog
    RunConfiguration(s);
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("hello"));
    EXPECT_EQ(Stored("ScreenSaver.Ruvadidav", "PWProtected"), "1");
}

TEST(ChangePassword, FieldsHoldTwentyCharacters) {
    Scenario s;
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, std::string(30, 'k'));
    s.At(t + 80, [] { EXPECT_EQ(ItemText(ChangeDialog(), IDC_NEWPASSWORD), std::string(20, 'k')); });
    CloseAll(s, t + 90);
    RunConfiguration(s);
}

// A profile that cannot be written (here a read-only file): the failure box comes, the
// dialog stays open, and the old file stays whole.
TEST(ChangePassword, UnwritableProfileKeepsTheOldFile) {
    Scenario s;
    const std::string before = Profile("secret");
    s.WriteFile("control.ini", before);
    std::filesystem::permissions(s.WindowsDir() + "/control.ini", std::filesystem::perms::owner_read);
    uint32_t t = OpenChangeDialog(s);
    s.Type(t, "secret");
    s.Key(t + 15, VK_TAB);
    s.Type(t + 20, "other");
    s.Key(t + 30, VK_TAB);
    s.Type(t + 35, "other");
    s.Key(t + 45, VK_RETURN);
    s.At(t + 60, [] {
        EXPECT_NE(MessageBoxUp(), 0);
        EXPECT_NE(ChangeDialog(), 0);
    });
    s.Key(t + 65, VK_RETURN);
    CloseAll(s, t + 70);
    RunConfiguration(s);
    EXPECT_EQ(s.ReadFile("control.ini"), before);
}

}  // namespace

namespace {

using Requests = std::vector<std::string>;

// Opens the change-password dialog, asks for help the way the case says, then ends the
// dialog with Cancel or with a stored password.
struct HelpCase {
    const char* name;
    bool failHelp;
    bool useF1;
    bool endWithOk;
    Requests expected;
};

std::ostream& operator<<(std::ostream& os, const HelpCase& c) { return os << c.name; }

class ChangePasswordHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ChangePasswordHelp, AsksForTopic9000AndQuitsAtTheEnd) {
    const HelpCase& c = GetParam();
    Scenario s;
    if (c.failHelp) s.FailWinHelp();
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    if (c.useF1)
        s.Key(t, VK_F1);
    else
        t = AltKey(s, t, 'H') - 5;
    s.At(t + 20, [&] {
        EXPECT_NE(ChangeDialog(), 0) << "the dialog stays open";
        if (c.failHelp) {
            HWND box = MessageBoxUp();
            ASSERT_NE(box, 0) << "the failure box";
            char caption[40];
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(caption, "Ruvadidav");
        } else {
            EXPECT_EQ(MessageBoxUp(), 0);
        }
    });
    if (c.failHelp) s.Key(t + 30, VK_RETURN);
    if (c.endWithOk) {
        s.Type(t + 40, "pw");
        s.Key(t + 50, VK_TAB);
        s.Type(t + 55, "pw");
        s.Key(t + 65, VK_RETURN);
    } else {
        s.Key(t + 65, VK_ESCAPE);
    }
    s.At(t + 90, [] { EXPECT_EQ(ChangeDialog(), 0); });
    s.Key(t + 100, VK_ESCAPE);
    RunConfiguration(s);
    EXPECT_EQ(s.HelpRequests(), c.expected);
}

const HelpCase kHelpCases[] = {
    {"HelpButtonThenCancel", false, false, false, {"control.hlp context 9000", "control.hlp quit"}},
    {"HelpButtonThenOk", false, false, true, {"control.hlp context 9000", "control.hlp quit"}},
    {"F1ThenCancel", false, true, false, {"control.hlp context 9000", "control.hlp quit"}},
    {"FailedHelpSendsNoQuit", true, false, true, {"control.hlp context 9000 failed"}},
};

INSTANTIATE_TEST_SUITE_P(ChangePassword, ChangePasswordHelp, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

// A request that succeeded and a later one that failed: the flag follows the last one, so
// no HELP_QUIT is sent at the end.
TEST(ChangePassword, HelpThatFailsLaterSendsNoQuit) {
    Scenario s;
    s.WriteFile("control.ini", Profile(nullptr));
    uint32_t t = OpenChangeDialog(s);
    s.Key(t, VK_F1);
    s.At(t + 20, [&] { s.FailWinHelp(); });
    AltKey(s, t + 30, 'H');
    s.At(t + 50, [] { EXPECT_NE(MessageBoxUp(), 0); });
    s.Key(t + 60, VK_RETURN);
    s.Type(t + 70, "pw");
    s.Key(t + 80, VK_TAB);
    s.Type(t + 85, "pw");
    s.Key(t + 95, VK_RETURN);
    s.Key(t + 120, VK_ESCAPE);
    RunConfiguration(s);
    EXPECT_EQ(s.HelpRequests(), (Requests{"control.hlp context 9000", "control.hlp context 9000 failed"}));
    EXPECT_EQ(Stored("ScreenSaver", "Password"), EncodedText("pw"));
}

}  // namespace
