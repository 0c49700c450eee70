// The saver window's default behaviour: which input ends the saver, the cursor, the system
// commands it refuses, and the closing flag.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/SaverRun.h"

namespace {

using namespace saver_test;

constexpr uint32_t kEnd = 20000;

// Runs the saver with the given script; true when its input ended it.
template <typename Script>
bool EndedByInput(Script script, const std::string& profile = "") {
    Scenario s;
    if (!profile.empty()) s.WriteFile("control.ini", profile);
    script(s);
    s.EndAt(kEnd);
    RunSaverMode(s);
    return InputEndedIt(s, kEnd);
}

// One scripted user per case, each in a task of its own: does the input end the saver?
struct InputCase {
    const char* name;
    std::function<void(Scenario&)> script;
    bool ends;
};

std::ostream& operator<<(std::ostream& os, const InputCase& c) { return os << c.name; }

class SaverInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SaverInput, EndsTheSaverOrNot) { EXPECT_EQ(EndedByInput(GetParam().script), GetParam().ends); }

std::function<void(Scenario&)> MoveBy(int dx, int dy) {
    return [=](Scenario& s) {
        s.MoveTo(100, 500, 400);
        s.MoveTo(200, 500 + dx, 400 + dy);
    };
}

// Sends a loss of activation at 100 (recording where the cursor is), then moves the
// cursor to (x, 384) and sends the message given at 200.
std::function<void(Scenario&)> LoseActivationTwice(UINT message, int x, WPARAM state) {
    return [=](Scenario& s) {
        s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATE, WA_INACTIVE, 0); });
        s.At(200, [=] {
            SetCursorPos(static_cast<int16_t>(x), 384);
            SendMessage(SaverWindow(), message, state, 0);
        });
    };
}

// Another program takes the focus at 100 (the saver records where the cursor is), the
// cursor is put at (x, 384) without a move of the mouse, the focus comes back and is taken
// again at 200.
std::function<void(Scenario&)> FocusTakenTwice(int x) {
    return [=](Scenario& s) {
        s.FocusLost(100);
        s.At(150, [=] { SetCursorPos(static_cast<int16_t>(x), 384); });
        s.FocusGained(160);
        s.FocusLost(200);
    };
}

const InputCase kInputCases[] = {
    {"FirstMoveOnlyRecords", [](Scenario& s) { s.MoveTo(100, 300, 300); }, false},
    {"TwoRightOneDownStays", MoveBy(2, 1), false},
    {"ThreeRightStays", MoveBy(3, 0), false},
    {"ThreeUpStays", MoveBy(0, -3), false},
    {"TwoRightTwoDownEnds", MoveBy(2, 2), true},
    {"FourLeftEnds", MoveBy(-4, 0), true},
    {"FourDownEnds", MoveBy(0, 4), true},
    {"OneLeftThreeUpEnds", MoveBy(-1, -3), true},
    {"CreepingAwayEnds",
     [](Scenario& s) {
         s.MoveTo(100, 500, 400);
         s.MoveTo(200, 502, 400);
         s.MoveTo(300, 504, 400);
     },
     true},
    {"WanderingCloseStays",
     [](Scenario& s) {
         s.MoveTo(100, 500, 400);
         s.MoveTo(200, 502, 400);
         s.MoveTo(300, 500, 401);
         s.MoveTo(400, 501, 402);
     },
     false},
    {"LetterKeyEnds", [](Scenario& s) { s.Key(100, 'A'); }, true},
    {"ShiftKeyEnds", [](Scenario& s) { s.Key(100, VK_SHIFT); }, true},
    {"F1Ends", [](Scenario& s) { s.Key(100, VK_F1); }, true},
    {"AltKeyEnds", [](Scenario& s) { s.Key(100, VK_MENU); }, true},
    {"LeftButtonEnds", [](Scenario& s) { s.Click(100, Button::Left); }, true},
    {"RightButtonEnds", [](Scenario& s) { s.Click(100, Button::Right); }, true},
    {"MiddleButtonEnds", [](Scenario& s) { s.Click(100, Button::Middle); }, true},
    {"FirstLossOfActivationOnlyRecords",
     [](Scenario& s) { s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATEAPP, 0, 0); }); }, false},
    {"LossOfActivationNearbyStays", LoseActivationTwice(WM_ACTIVATE, 514, WA_INACTIVE), false},
    {"LossOfActivationFarAwayEnds", LoseActivationTwice(WM_ACTIVATEAPP, 520, 0), true},
    {"GainingActivationDoesNothing", LoseActivationTwice(WM_ACTIVATE, 600, WA_ACTIVE), false},
    {"WindowManagersCloseRequestEnds", [](Scenario& s) { s.CloseRequest(100); }, true},
    {"FocusTakenOnlyRecords", [](Scenario& s) { s.FocusLost(100); }, false},
    {"FocusTakenAgainNearbyStays", FocusTakenTwice(514), false},
    {"FocusTakenAgainFarAwayEnds", FocusTakenTwice(520), true},
    {"KeyAfterTheFocusCameBackEnds",
     [](Scenario& s) {
         s.FocusLost(100);
         s.FocusGained(150);
         s.Key(200, 'A');
     },
     true},
    {"KeyWhileTheFocusIsAwayEnds",
     [](Scenario& s) {
         s.FocusLost(100);
         s.Key(200, 'A');
     },
     true},
    {"KeyWithoutACodeOfItsOwnEnds", [](Scenario& s) { s.Key(100, 0xFF); }, true},
};

INSTANTIATE_TEST_SUITE_P(SaverWindow, SaverInput, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST(SaverWindow, CloseAndScreenSaveCommandsAreRefused) {
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.At(100, [] {
            EXPECT_EQ(SendMessage(SaverWindow(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
            EXPECT_EQ(SendMessage(SaverWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
        });
        s.At(200, [] { EXPECT_NE(SaverWindow(), 0); });
    }));
}

struct NudgeCase {
    int x, y, endX, endY;
};

class ButtonNudge : public ::testing::TestWithParam<NudgeCase> {};

// One pixel up and one right, or one left where the screen's edge stops the cursor.
TEST_P(ButtonNudge, MovesTheCursorBeforeTheAttempt) {
    const NudgeCase& c = GetParam();
    Scenario s;
    s.MoveTo(100, c.x, c.y);
    s.Click(200, Button::Left);
    RunSaverMode(s);
    EXPECT_EQ(s.Cursor().x, c.endX);
    EXPECT_EQ(s.Cursor().y, c.endY);
}

INSTANTIATE_TEST_SUITE_P(SaverWindow, ButtonNudge,
                         ::testing::Values(NudgeCase{500, 400, 501, 399}, NudgeCase{1023, 767, 1022, 766},
                                           NudgeCase{0, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<NudgeCase>& info) {
                             return "From_" + std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
                         });

TEST(SaverWindow, CursorIsHidden) {
    Scenario s;
    s.MoveTo(100, 300, 300);
    s.At(200, [&] { EXPECT_FALSE(s.CursorVisible()); });
    s.EndAt(300);
    RunSaverMode(s);
}

TEST(SaverWindow, InputDuringAnAcceptedAttemptGetsZero) {
    Scenario s;
    s.At(100, [&] {
        HWND hwnd = SaverWindow();
        // Before any attempt a loss of non-client activation is refused.
        EXPECT_EQ(SendMessage(hwnd, WM_NCACTIVATE, 0, 0), 0);
        SendMessage(hwnd, WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(ClosingFlag, 1);
        EXPECT_NE(SendMessage(hwnd, WM_NCACTIVATE, 0, 0), 0) << "default handling once closing";
        SetCursorPos(300, 300);
        EXPECT_EQ(SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0), 0);
        POINT nudged;
        GetCursorPos(&nudged);
        EXPECT_EQ(nudged.x, 301) << "the button still nudges the cursor";
        EXPECT_EQ(nudged.y, 299);
        EXPECT_EQ(SendMessage(hwnd, WM_KEYDOWN, 'B', 0), 0);
        EXPECT_EQ(ClosingFlag, 1);
    });
    RunSaverMode(s);
    EXPECT_LT(s.Now(), 1000u);
}

// Runs the protected saver with the script; the check always refuses (the unlock dialog's
// procedure instance, the second one made, fails) until the script turns protection off
// at `unprotectAt`. Returns when the task ended.
template <typename Script>
uint32_t EndTimeWithRefusals(uint32_t unprotectAt, Script script) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n") + "[ScreenSaver]\nPassword=X\n");
    s.FailMakeProcInstance(1);
    script(s);
    s.At(unprotectAt, [&] {
        EXPECT_NE(SaverWindow(), 0) << "refused attempts keep the saver running";
        EXPECT_EQ(ClosingFlag, 0);
        s.WriteFile("control.ini", SaverSection("PWProtected=0\n"));
    });
    s.EndAt(kEnd);
    RunSaverMode(s);
    return s.Now();
}

// A refused attempt that a mouse move caused lets the next move take a new first position.
TEST(SaverWindow, ProtectedSaverWithoutUnlockDialogKeepsRunning) {
    uint32_t end = EndTimeWithRefusals(450, [](Scenario& s) {
        s.Key(100, 'A');
        s.MoveTo(300, 100, 100);
        s.MoveTo(400, 200, 200);  // refused
        s.MoveTo(500, 202, 202);  // records afresh: far from (100, 100), yet no attempt
        s.MoveTo(600, 204, 203);  // 3 from there
        s.MoveTo(700, 206, 204);  // 6 from there: ends
    });
    EXPECT_GE(end, 700u);
    EXPECT_LT(end, 800u);
}

// A refused attempt that a key, a button or a loss of activation caused keeps the first
// position: a later move away from it ends the saver.
struct RefusedCase {
    const char* name;
    std::function<void(Scenario&)> refusedInput;  // at 200, the cursor recorded at (100, 100)
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class RefusedAttempt : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAttempt, KeepsTheFirstPosition) {
    const RefusedCase& c = GetParam();
    uint32_t end = EndTimeWithRefusals(250, [&](Scenario& s) {
        s.MoveTo(100, 100, 100);
        c.refusedInput(s);
        s.MoveTo(300, 110, 100);
    });
    EXPECT_GE(end, 300u);
    EXPECT_LT(end, 400u);
}

const RefusedCase kRefusedCases[] = {
    {"Key", [](Scenario& s) { s.Key(200, 'A'); }},
    {"Button", [](Scenario& s) { s.Click(200, Button::Right); }},
    {"LossOfActivation",
     [](Scenario& s) {
         s.At(200, [] {
             SetCursorPos(150, 100);
             SendMessage(SaverWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(SaverWindow, RefusedAttempt, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// The platform cannot make the unlock dialog (DialogBox gives -1): the saver runs on.
TEST(SaverWindow, UnlockDialogThatCannotBeMadeKeepsTheSaverRunning) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n"));
    s.At(50, [&] {
        ASSERT_NE(SaverWindow(), 0);
        s.FailCreateWindow();  // from here on no window can be made
    });
    s.Key(100, 'A');
    s.At(200, [] {
        EXPECT_NE(SaverWindow(), 0);
        EXPECT_EQ(ClosingFlag, 0);
    });
    s.EndAt(1000);
    RunSaverMode(s);
    EXPECT_EQ(s.Now(), 1000u);
}

TEST(SaverWindow, ProtectionIsReadAtEveryCheck) {
    Scenario s;
    s.FailMakeProcInstance(1);
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n"));
    s.Key(100, 'A');
    s.At(200, [&] { s.WriteFile("control.ini", SaverSection("PWProtected=0\n")); });
    s.Key(300, 'A');
    s.EndAt(kEnd);
    RunSaverMode(s);
    EXPECT_LT(s.Now(), 1000u);
}

TEST(SaverWindow, UnprotectedIgnoresStoredPassword) {
    EXPECT_TRUE(EndedByInput([](Scenario& s) { s.Key(100, 'A'); },
                             SaverSection("PWProtected=0\n") + "[ScreenSaver]\nPassword=SECRET\n"));
}

// The window manager's close request (its close button, or Alt+F4 that it kept for itself)
// is an end attempt like a key: with protection on it brings the unlock dialog, and a
// further one while the dialog is up closes nothing.
TEST(SaverWindow, ProtectedSaverAsksBeforeClosingForTheWindowManager) {
    EXPECT_FALSE(EndedByInput(
        [](Scenario& s) {
            s.CloseRequest(100);
            s.At(200, [] { EXPECT_EQ(ClosingFlag, 1) << "the unlock dialog is up"; });
            s.CloseRequest(300);
            s.At(400, [] {
                EXPECT_EQ(ClosingFlag, 1) << "the unlock dialog is still up";
                EXPECT_NE(GetActiveWindow(), SaverWindow());
                EXPECT_NE(SaverWindow(), 0);
            });
        },
        SaverSection("PWProtected=1\n")));
}

TEST(SaverWindow, ProtectedSaverAsksBeforeEnding) {
    EXPECT_FALSE(EndedByInput(
        [](Scenario& s) {
            s.Key(100, 'A');
            s.At(200, [] { EXPECT_EQ(ClosingFlag, 1) << "the unlock dialog is up"; });
        },
        SaverSection("PWProtected=1\n")));
}

}  // namespace
