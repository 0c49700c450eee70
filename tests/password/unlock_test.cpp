// The unlock dialog and the wrong-password box, over a running protected saver.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "password/Password.h"
#include "resources/ids.h"
#include "support/DialogScript.h"
#include "support/Passwords.h"

namespace {

using namespace saver_test;

// The stored value goes in byte for byte, so callers pass an encoded form, or deliberately odd
// bytes, and not the plain password. It has its own [ScreenSaver] section after the saver's
// settings.
std::string ProtectedProfile(const std::string& storedValue) {
    return SaverSection("PWProtected=1\nSpeed=55\n") + "[ScreenSaver]\nPassword=" + storedValue + "\n";
}

// The unlock dialog is the active window that has the password field.
HWND UnlockDialog() {
    HWND active = GetActiveWindow();
    // The password field is what tells this dialog from the saver's window and from the
    // wrong-password box, which can be active too.
    return active && GetDlgItem(active, IDC_PASSWORD) ? active : 0;
}

// The wrong-password box, known by what it lacks. A missing password field is not enough, since
// the saver's own window lacks one as well, so a window titled "Ruvadidav" must also exist. The
// result is the active window, which the tests then send messages to.
HWND InvalidBox() {
    HWND active = GetActiveWindow();
    return active && !GetDlgItem(active, IDC_PASSWORD) && Window("Ruvadidav") ? active : 0;
}

// When a scenario is cut off if no input has ended the saver first. The tests read an end time
// equal to this as "still running".
constexpr uint32_t kEnd = 30000;

// How a run finished. The tests for a refused or cancelled unlock compare endedAt with kEnd; those
// for an accepted one want endedByInput and an early time.
struct Outcome {
    bool endedByInput;
    uint32_t endedAt;
};

// Writes the profile, lets the script queue its keys and checks, then runs the saver to its end.
// The script has returned before the queued checks run, so a check must not hold references to the
// script's own local variables; those of the calling test are still alive.
template <typename Script>
Outcome RunProtected(const std::string& profile, Script script) {
    Scenario s;
    s.WriteFile("control.ini", profile);
    script(s);
    s.EndAt(kEnd);
    RunSaverMode(s);
    platform::testing::LiveObjects left = s.Live();
    // Window classes are left out of the leak count; whatever else is still alive after the run
    // fails the test.
    left.classes = 0;
    EXPECT_EQ(left.Total(), 0) << s.Live().Describe();
    return {InputEndedIt(s, kEnd), s.Now()};
}

// The cast to unsigned char matters: encoded bytes can lie above 0x7F, and passing a negative char
// to tolower is undefined.
std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One way to type a password that must match. The stored member is already encoded, while typed is
// the plain text as the user enters it.
struct RightCase {
    const char* name;
    std::string stored;
    const char* typed;
};

// Lets the test framework print the case by its name when it fails, instead of dumping the bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const RightCase& c) { return os << c.name; }

class RightPassword : public ::testing::TestWithParam<RightCase> {};

// The typed password is uppercased before it is encoded, and the encoded forms are compared
// without regard to case, so a stored form in small letters matches too.
TEST_P(RightPassword, InAnyCaseEndsTheSaver) {
    const RightCase& c = GetParam();
    Outcome r = RunProtected(ProtectedProfile(c.stored), [&](Scenario& s) {
        s.Key(100, 'A');
        s.At(150, [] {
            EXPECT_NE(UnlockDialog(), 0);
            EXPECT_NE(SaverWindow(), 0);
        });
        s.Type(200, c.typed);
        s.Key(300, VK_RETURN);
    });
    EXPECT_TRUE(r.endedByInput);
    // Enter comes at 300, so an end before 1000 ties the exit to that key and not to something
    // much later in the run.
    EXPECT_LT(r.endedAt, 1000u);
}

// In the last case "password" encodes to PAYXSORC and is stored as payxsorc. Typing "PassWord"
// gives PAYXSORC again, which matches only because the comparison ignores case.
INSTANTIATE_TEST_SUITE_P(Unlock, RightPassword,
                         ::testing::Values(RightCase{"Small", EncodedText("secret"), "secret"},
                                           RightCase{"Capitals", EncodedText("secret"), "SECRET"},
                                           RightCase{"Mixed", EncodedText("secret"), "SeCrEt"},
                                           RightCase{"StoredInSmallLetters", Lowercase(EncodedText("password")),
                                                     "PassWord"}),
                         [](const ::testing::TestParamInfo<RightCase>& info) { return std::string(info.param.name); });

struct ScreenSize {
    int width, height;
};

std::ostream& operator<<(std::ostream& os, const ScreenSize& c) { return os << c.width << "x" << c.height; }

class UnlockPlacement : public ::testing::TestWithParam<ScreenSize> {};

// Half the screen less half the dialog, each half truncated toward zero.
TEST_P(UnlockPlacement, CentredOnTheScreen) {
    const ScreenSize& size = GetParam();
    ScenarioOptions options;
    options.width = size.width;
    options.height = size.height;
    Scenario s(options);
    s.WriteFile("control.ini", ProtectedProfile(EncodedText("secret")));
    s.Key(100, 'A');
    // Set at the end of the check. Without it the test would pass unseen if the saver ended before
    // 200 and the check did not run.
    bool looked = false;
    s.At(200, [&] {
        HWND dialog = UnlockDialog();
        ASSERT_NE(dialog, 0);
        RECT r;
        GetWindowRect(dialog, &r);
        // The two halves must be truncated separately. A dialog 301 wide on a 640 screen belongs
        // at 320 - 150 = 170, whereas halving the difference, (640 - 301) / 2, would give 169.
        EXPECT_EQ(r.left, size.width / 2 - (r.right - r.left) / 2);
        EXPECT_EQ(r.top, size.height / 2 - (r.bottom - r.top) / 2);
        looked = true;
    });
    s.Key(300, VK_ESCAPE);
    s.EndAt(400);
    RunSaverMode(s);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Unlock, UnlockPlacement,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{801, 601}, ScreenSize{640, 480}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Follows one refusal from start to finish: key, dialog, wrong text, box, back to the saver, and
// then a second attempt that has to start afresh.
TEST(Unlock, WrongPasswordShowsTheBoxThenKeepsRunning) {
    Outcome r = RunProtected(ProtectedProfile(EncodedText("secret")), [](Scenario& s) {
        s.Key(100, 'A');
        s.Type(200, "wrong");
        s.Key(300, VK_RETURN);
        s.At(350, [] {
            HWND box = InvalidBox();
            ASSERT_NE(box, 0);
            EXPECT_NE(GetWindowWord(box, GWW_HWNDPARENT), 0) << "owned by the unlock dialog";
            EXPECT_NE(InvalidBoxShowing, 0);
        });
        // A single Enter takes down both windows: it dismisses the box, and the unlock dialog
        // beneath goes with it, as the check at 500 shows.
        s.Key(400, VK_RETURN);
        s.At(500, [&] {
            EXPECT_EQ(UnlockDialog(), 0);
            EXPECT_EQ(InvalidBox(), 0);
            EXPECT_NE(SaverWindow(), 0);
            EXPECT_EQ(InvalidBoxShowing, 0);
            EXPECT_EQ(InvalidBoxDismissed, 1);
        });
        // The next input asks again, with an empty field.
        s.Key(1000, 'B');
        s.At(1100, [] {
            ASSERT_NE(UnlockDialog(), 0);
            EXPECT_EQ(ItemText(UnlockDialog(), IDC_PASSWORD), "");
        });
        s.Key(1200, VK_ESCAPE);
    });
    EXPECT_EQ(r.endedAt, kEnd) << "the saver kept running";
}

// Compares the number of lit pixels at two moments while the dialog is up. The dialog is already
// there at 200, so growth by 3000 has to come from drawing that went on behind it.
TEST(Unlock, SpheresGoOnBehindTheDialog) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("PWProtected=1\nSpeed=55\nScreenClearAtStart=1\nClearAfter=0\n"));
    s.Key(100, 'A');
    uint32_t drawnAt200 = 0;
    auto count = [&] {
        uint32_t n = 0;
        // Only the low 24 bits are tested, so a pixel with nothing but its top byte set counts as
        // black.
        for (uint32_t p : s.Screen().data) n += (p & 0xFFFFFF) != 0;
        return n;
    };
    s.At(200, [&] { drawnAt200 = count(); });
    s.At(3000, [&] {
        EXPECT_NE(UnlockDialog(), 0);
        EXPECT_GT(count(), drawnAt200);
    });
    s.EndAt(3100);
    RunSaverMode(s);
    // Guards the comparison above: if the count at 200 were zero or had not been taken, almost
    // anything on the screen at 3000 would satisfy it.
    EXPECT_GT(drawnAt200, 0u);
}

class UnlockCancel : public ::testing::TestWithParam<bool> {};

// Escape, or Space on the Cancel button.
TEST_P(UnlockCancel, KeepsTheSaverRunningWithoutABox) {
    bool escape = GetParam();
    Outcome r = RunProtected(ProtectedProfile(EncodedText("secret")), [&](Scenario& s) {
        s.Key(100, 'A');
        // The right password is typed on purpose. If Cancel were mistaken for OK, the saver would
        // end and the check on endedAt would fail.
        s.Type(200, "secret");
        if (escape) {
            s.Key(300, VK_ESCAPE);
        } else {
            s.Key(300, VK_TAB);  // the edit, OK, Cancel
            s.Key(305, VK_TAB);
            s.Key(310, VK_SPACE);
        }
        s.At(400, [] {
            EXPECT_EQ(UnlockDialog(), 0);
            EXPECT_EQ(InvalidBox(), 0);
            EXPECT_EQ(InvalidBoxDismissed, 0) << "no box was shown";
        });
    });
    EXPECT_EQ(r.endedAt, kEnd);
}

INSTANTIATE_TEST_SUITE_P(Unlock, UnlockCancel, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Escape" : "CancelButton";
});

// Types 25 letters, a to y, and expects the field to stop at t, the twentieth. Twenty characters
// and a closing zero fill the 21-byte buffers the password tests use.
TEST(Unlock, TheFieldHoldsTwentyCharacters) {
    RunProtected(ProtectedProfile(EncodedText("secret")), [](Scenario& s) {
        s.Key(100, 'A');
        s.Type(200, "abcdefghijklmnopqrstuvwxy");
        s.At(400, [] { EXPECT_EQ(ItemText(UnlockDialog(), IDC_PASSWORD), "abcdefghijklmnopqrst"); });
        s.Key(500, VK_ESCAPE);
    });
}

// Encoding keeps the length of a text, so "x" becomes one byte and cannot equal the empty stored
// value. The next test is the other half of this rule: an empty entry encodes to an empty text and
// matches.
TEST(Unlock, NoStoredPasswordRefusesAnyText) {
    Outcome typed = RunProtected(SaverSection("PWProtected=1\n"), [](Scenario& s) {
        s.Key(100, 'A');
        s.Type(200, "x");
        s.Key(300, VK_RETURN);
        s.At(350, [] { EXPECT_NE(InvalidBox(), 0); });
        s.Key(400, VK_RETURN);
    });
    EXPECT_EQ(typed.endedAt, kEnd);
}

TEST(Unlock, NoStoredPasswordAcceptsAnEmptyEntry) {
    Outcome empty = RunProtected(SaverSection("PWProtected=1\n"), [](Scenario& s) {
        s.Key(100, 'A');
        s.Key(300, VK_RETURN);
    });
    EXPECT_TRUE(empty.endedByInput);
    EXPECT_LT(empty.endedAt, 1000u);
}

// Tries to get past the dialog by system commands, by calling the dialog procedures directly and
// by real messages and keys. A true result means the procedure has dealt with the command, so
// default handling does not follow; false leaves it to the default.
TEST(Unlock, SystemCommandsAreSwallowed) {
    RunProtected(ProtectedProfile(EncodedText("secret")), [](Scenario& s) {
        s.Key(100, 'A');
        s.At(200, [] {
            HWND dlg = UnlockDialog();
            ASSERT_NE(dlg, 0);
            EXPECT_TRUE(GetMenuState(GetSystemMenu(dlg, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
            for (WPARAM command : {SC_CLOSE, SC_NEXTWINDOW, SC_PREVWINDOW, SC_TASKLIST, SC_HOTKEY})
                EXPECT_TRUE(DLGGETPASSWORD(dlg, WM_SYSCOMMAND, command, 0)) << std::hex << command;
            EXPECT_FALSE(DLGGETPASSWORD(dlg, WM_SYSCOMMAND, SC_MOVE, 0));
            // Sent straight to the dialog, so the greyed menu item cannot stop it; here the dialog
            // procedure itself has to swallow the command.
            SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        s.At(250, [] { EXPECT_NE(UnlockDialog(), 0) << "Close did nothing"; });
        // Alt goes down before F4 and up after it, so that F4 arrives as part of the Alt+F4
        // combination.
        s.KeyDown(300, VK_MENU);
        s.Key(301, VK_F4);
        s.KeyUp(303, VK_MENU);
        s.At(350, [] { EXPECT_NE(UnlockDialog(), 0) << "Alt+F4 did nothing"; });
        // F1 reaches the dialog as the help message, which it ignores.
        s.Key(400, VK_F1);
        s.At(450, [] {
            EXPECT_NE(UnlockDialog(), 0);
            EXPECT_FALSE(DLGGETPASSWORD(UnlockDialog(), SaverHelpMessage, 0, 0));
        });
        // In the box, Close gets default handling and dismisses it.
        s.Type(500, "bad");
        s.Key(600, VK_RETURN);
        s.At(650, [] {
            HWND box = InvalidBox();
            ASSERT_NE(box, 0);
            for (WPARAM command : {SC_NEXTWINDOW, SC_PREVWINDOW, SC_TASKLIST, SC_HOTKEY})
                EXPECT_TRUE(DLGINVALIDPASSWORD(box, WM_SYSCOMMAND, command, 0));
            EXPECT_FALSE(DLGINVALIDPASSWORD(box, WM_SYSCOMMAND, SC_CLOSE, 0));
            SendMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        // Closing the box has the same effect as its OK button: the unlock dialog goes too.
        s.At(700, [] {
            EXPECT_EQ(InvalidBox(), 0);
            EXPECT_EQ(UnlockDialog(), 0);
        });
    });
}

// Stored values that a careless reading would get wrong; each types the text that would
// match only under the wrong reading, or only under the right one.
struct StoredCase {
    const char* name;
    std::string stored;
    const char* typed;
    bool unlocks;
};

std::ostream& operator<<(std::ostream& os, const StoredCase& c) { return os << c.name; }

class BrokenStoredPassword : public ::testing::TestWithParam<StoredCase> {};

TEST_P(BrokenStoredPassword, GivesAClearResult) {
    const StoredCase& c = GetParam();
    Outcome r = RunProtected(ProtectedProfile(c.stored), [&](Scenario& s) {
        s.Key(100, 'A');
        s.Type(200, c.typed);
        s.Key(300, VK_RETURN);
        // Without this key the box would stay up until the cut-off. Where the password unlocks,
        // the saver has already gone and there is nothing to dismiss.
        if (!c.unlocks) s.Key(400, VK_RETURN);  // the wrong-password box's OK
    });
    EXPECT_EQ(r.endedByInput, c.unlocks) << c.typed;
}

// Since "ab" is stored as AC, the zero-byte case reads as AC and unlocks. In the three cases after
// it the value goes on past AC, so "ab" would match only if reading stopped at the odd byte. The
// first case holds 23 bytes, of which the 20 typed characters match the first 20.
const StoredCase kStoredCases[] = {
    {"LongerThanTwentyIsReadAsItsFirstTwenty", EncodedText("abcdefghijklmnopqrst") + "XYZ", "abcdefghijklmnopqrst",
     true},
    {"ANulEndsTheValue", EncodedText("ab") + std::string(1, '\0') + EncodedText("cd"), "ab", true},
    {"ALoneCarriageReturnIsPartOfTheValue", EncodedText("ab") + "\r" + EncodedText("cd"), "ab", false},
    {"AnEqualsSignIsPartOfTheValue", EncodedText("ab") + "=" + EncodedText("cd"), "ab", false},
    {"BlanksAndOddBytesArePartOfTheValue", EncodedText("ab") + " = [ ]\x01\x7f\x80", "ab", false},
};

INSTANTIATE_TEST_SUITE_P(Unlock, BrokenStoredPassword, ::testing::ValuesIn(kStoredCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST(Unlock, KeyFloodsNeitherCrashNorHang) {
    Scenario s;
    s.WriteFile("control.ini", ProtectedProfile(EncodedText("secret")));
    s.Key(100, 'A');
    // One key held down: 10000 key-downs, one per time unit, with a single key-up at the end. The
    // field keeps the first twenty characters and drops the rest.
    for (int i = 0; i < 10000; ++i) s.KeyDown(200 + i, 'Q', i > 0);
    s.KeyUp(10200, 'Q');
    s.At(10300, [] { EXPECT_EQ(ItemText(UnlockDialog(), IDC_PASSWORD), "qqqqqqqqqqqqqqqqqqqq"); });
    int checks = 0;
    uint32_t t = 10400;
    for (int i = 0; i < 10000; ++i, t += 3) s.Key(t, VK_RETURN);
    // The last Enter falls at 40397 and t ends at 40400, so the margin leaves room for the final
    // probe and for the last box to settle.
    s.EndAt(t + 1000);
    // Each Enter does one thing: a check that brings the box, the box's OK, or a new end
    // attempt that brings a fresh dialog. So every third Enter is a check.
    for (uint32_t probe = 10400; probe < t; probe += 3) s.At(probe + 2, [&] { checks += InvalidBox() != 0; });
    RunSaverMode(s);
    // Enters 0, 3, 6 and so on up to 9999 are checks, which makes 9999 / 3 + 1 = 3334. The first
    // judges the row of q's and the later ones an empty field; both are wrong, because a password
    // is stored.
    EXPECT_EQ(checks, 3334);
}

// Two 800x600 monitors side by side: the unlock dialog, centred on the whole screen, would
// lie across the join. It and the wrong-password box appear whole on the monitor that
// holds the pointer, and one monitor shows it where the dialog puts itself.
struct Heads {
    const char* name;
    std::vector<platform::ScreenRect> monitors;
    int pointerX;
    platform::ScreenRect want;  // the monitor that must hold both dialogs
};

class UnlockOnHeads : public ::testing::TestWithParam<Heads> {};

TEST_P(UnlockOnHeads, TheDialogsLieWholeOnThePointersMonitor) {
    const Heads& heads = GetParam();
    ScenarioOptions options;
    options.width = 1600;
    options.height = 600;
    options.monitors = heads.monitors;
    options.cursorX = heads.pointerX;
    options.cursorY = 300;
    Scenario s(options);
    s.WriteFile("control.ini", ProtectedProfile(EncodedText("secret")));
    // The right and bottom edges of a rectangle lie just outside it, so a dialog may share them
    // with the monitor and still be whole.
    auto within = [&heads](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r.left >= heads.want.left && r.right <= heads.want.right && r.top >= heads.want.top &&
               r.bottom <= heads.want.bottom;
    };
    s.Key(100, 'A');
    s.At(150, [&] {
        ASSERT_NE(UnlockDialog(), 0);
        RECT r;
        GetWindowRect(UnlockDialog(), &r);
        EXPECT_TRUE(within(UnlockDialog())) << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        // Left plus right is twice the centre, which avoids halving. The tolerance of 1 allows for
        // an odd width: 301 wide on the right monitor lies from 1050 to 1351, a sum of 2401
        // against 2400.
        EXPECT_NEAR(r.left + r.right, heads.want.left + heads.want.right, 1) << "centred on it";
        EXPECT_NEAR(r.top + r.bottom, heads.want.top + heads.want.bottom, 1);
    });
    s.Type(200, "wrong");
    s.Key(300, VK_RETURN);
    s.At(350, [&] {
        ASSERT_NE(InvalidBox(), 0);
        RECT r;
        GetWindowRect(InvalidBox(), &r);
        EXPECT_TRUE(within(InvalidBox())) << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    });
    s.Key(400, VK_RETURN);
    s.EndAt(1000);
    RunSaverMode(s);
}

// The last case keeps the pointer at 1200 but lists no monitors, so the dialog must be centred on
// the whole 1600 and not pulled towards the pointer.
INSTANTIATE_TEST_SUITE_P(
    Unlock, UnlockOnHeads,
    ::testing::Values(Heads{"PointerOnTheRight", {{0, 0, 800, 600}, {800, 0, 1600, 600}}, 1200, {800, 0, 1600, 600}},
                      Heads{"PointerOnTheLeft", {{0, 0, 800, 600}, {800, 0, 1600, 600}}, 100, {0, 0, 800, 600}},
                      Heads{"OneMonitor", {}, 1200, {0, 0, 1600, 600}}),
    [](const ::testing::TestParamInfo<Heads>& info) { return std::string(info.param.name); });

}  // namespace
