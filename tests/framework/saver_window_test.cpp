// The saver window's default behaviour: which input ends the saver, the cursor, the system
// commands it refuses, and the closing flag.
#include <gtest/gtest.h>

#include "support/SaverRun.h"

namespace {

using namespace saver_test;

constexpr uint32_t kEnd = 20000;

// Runs the saver with the given script; true when it ended before the session's end.
template <typename Script>
bool EndedByInput(Script script, const std::string& profile = "") {
    Scenario s;
    if (!profile.empty()) s.WriteFile("control.ini", profile);
    script(s);
    s.EndAt(kEnd);
    EXPECT_EQ(RunSaver(s, "/s"), 0);
    return s.Now() < kEnd;
}

TEST(SaverWindow, FirstMouseMoveOnlyRecords) {
    EXPECT_FALSE(EndedByInput([](Scenario& s) { s.MoveTo(100, 300, 300); }));
}

TEST(SaverWindow, MovesOfMoreThanThreePixelsEnd) {
    const struct {
        int dx, dy;
        bool ends;
    } cases[] = {{2, 1, false}, {3, 0, false}, {0, -3, false}, {2, 2, true}, {-4, 0, true}, {4, 0, true}, {0, 4, true}, {-1, -3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(EndedByInput([&](Scenario& s) {
                      s.MoveTo(100, 500, 400);
                      s.MoveTo(200, 500 + c.dx, 400 + c.dy);
                  }),
                  c.ends);
    }
}

TEST(SaverWindow, SmallMovesDoNotAddUp) {
    // Every move is measured from the first position, so creeping away ends it.
    EXPECT_TRUE(EndedByInput([](Scenario& s) {
        s.MoveTo(100, 500, 400);
        s.MoveTo(200, 502, 400);
        s.MoveTo(300, 504, 400);
    }));
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.MoveTo(100, 500, 400);
        s.MoveTo(200, 502, 400);
        s.MoveTo(300, 500, 401);
        s.MoveTo(400, 501, 402);
    }));
}

TEST(SaverWindow, AnyKeyOrButtonEnds) {
    EXPECT_TRUE(EndedByInput([](Scenario& s) { s.Key(100, 'A'); }));
    EXPECT_TRUE(EndedByInput([](Scenario& s) { s.Key(100, VK_SHIFT); }));
    EXPECT_TRUE(EndedByInput([](Scenario& s) { s.Key(100, VK_F1); }));
    for (Button b : {Button::Left, Button::Right, Button::Middle})
        EXPECT_TRUE(EndedByInput([&](Scenario& s) { s.Click(100, b); }));
}

TEST(SaverWindow, LossOfActivationCountsAsAMove) {
    // The first loss only records where the cursor is.
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATEAPP, 0, 0); });
    }));
    // A later one ends the saver only when the cursor has gone more than 3 pixels away.
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATE, 0, 0); });
        s.At(200, [] {
            SetCursorPos(514, 384);
            SendMessage(SaverWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
        });
    }));
    EXPECT_TRUE(EndedByInput([](Scenario& s) {
        s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATE, 0, 0); });
        s.At(200, [] {
            SetCursorPos(520, 384);
            SendMessage(SaverWindow(), WM_ACTIVATEAPP, 0, 0);
        });
    }));
    // Gaining activation does nothing.
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.At(100, [] { SendMessage(SaverWindow(), WM_ACTIVATE, 0, 0); });
        s.At(200, [] {
            SetCursorPos(600, 384);
            SendMessage(SaverWindow(), WM_ACTIVATE, WA_ACTIVE, 0);
        });
    }));
}

TEST(SaverWindow, CloseAndScreenSaveCommandsAreRefused) {
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.At(100, [] {
            EXPECT_EQ(SendMessage(SaverWindow(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
            EXPECT_EQ(SendMessage(SaverWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
        });
        s.At(200, [] { EXPECT_NE(SaverWindow(), 0); });
    }));
}

TEST(SaverWindow, ButtonNudgesTheCursor) {
    const struct {
        int x, y, endX, endY;
    } cases[] = {{500, 400, 501, 399}, {1023, 767, 1022, 766}, {0, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Scenario s;
        s.MoveTo(100, c.x, c.y);
        s.Click(200, Button::Left);
        RunSaver(s, "/s");
        EXPECT_EQ(s.Cursor().x, c.endX);
        EXPECT_EQ(s.Cursor().y, c.endY);
    }
}

TEST(SaverWindow, CursorIsHidden) {
    Scenario s;
    s.MoveTo(100, 300, 300);
    s.At(200, [&] { EXPECT_FALSE(s.CursorVisible()); });
    s.EndAt(300);
    RunSaver(s, "/s");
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
        EXPECT_EQ(SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0), 0);
        EXPECT_EQ(SendMessage(hwnd, WM_KEYDOWN, 'B', 0), 0);
        EXPECT_EQ(ClosingFlag, 1);
    });
    EXPECT_EQ(RunSaver(s, "/s"), 0);
    EXPECT_LT(s.Now(), 1000u);
}

// With protection on and no unlock dialog to be had (its procedure instance, the second
// one made, fails), the check refuses and the saver runs on.
TEST(SaverWindow, ProtectedSaverWithoutUnlockDialogKeepsRunning) {
    const std::string profile = SaverSection("PWProtected=1\n") + "[ScreenSaver]\nPassword=X\n";
    EXPECT_FALSE(EndedByInput([](Scenario& s) {
        s.FailMakeProcInstance(1);
        s.Key(100, 'A');
        s.At(200, [] { EXPECT_EQ(ClosingFlag, 0); });
        s.MoveTo(300, 100, 100);
        s.MoveTo(400, 200, 200);  // refused, so the next move records afresh
        s.MoveTo(500, 201, 201);
    }, profile));
}

TEST(SaverWindow, ProtectionIsReadAtEveryCheck) {
    Scenario s;
    s.FailMakeProcInstance(1);
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n"));
    s.Key(100, 'A');
    s.At(200, [&] { s.WriteFile("control.ini", SaverSection("PWProtected=0\n")); });
    s.Key(300, 'A');
    s.EndAt(kEnd);
    RunSaver(s, "/s");
    EXPECT_LT(s.Now(), 1000u);
}

TEST(SaverWindow, UnprotectedIgnoresStoredPassword) {
    EXPECT_TRUE(EndedByInput([](Scenario& s) { s.Key(100, 'A'); },
                             SaverSection("PWProtected=0\n") + "[ScreenSaver]\nPassword=SECRET\n"));
}

}  // namespace
