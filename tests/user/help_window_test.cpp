// WinHelp and the help window: opening a topic, reusing and closing the window, the
// requests that fail, and what the window shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/RecordingTask.h"
#include "user/HelpWindow.h"
#include "user/WindowManager.h"

using platform::HelpWindow;
using platform::testing::Scenario;

namespace {

// Sends WinHelp requests from inside a scenario's task and looks at the help window they open,
// reuse or close. HelpWindow::Current gives that window's handle, or 0 when none is open, and the
// scenario keeps one line of text per request, which is compared after the task has ended. Tests
// that need user input or a painted screen first set timed steps on the scenario, then open help
// and run the message loop, with EndAt to finish the run. Help text comes from the scenario's
// Windows directory or, when no file of that name is there, from the carried file.
std::string Caption(HWND hwnd) {
    char buffer[128] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// A dialog stand-in that asks for help: active, with the keyboard.
HWND MakeAsker() {
    testbody::RegisterRecorder();
    HWND asker = testbody::Popup(100, 300, 200, 100);
    // Makes the asker active before help is requested, so that a test can tell whether the help
    // window took the activation.
    SetActiveWindow(asker);
    return asker;
}

// Runs until GetMessage gives 0 for WM_QUIT. The timed steps of a scenario take place while the
// task waits here.
void Loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Topic 9000 has the same number as the one in the carried control.hlp but another title, so the
// caption shows which file was read.
const char kLocalHelp[] = "[topic 9000]\ntitle: Local\nThe user's own file.\n[topic 12]\ntitle: Twelve\nx\n";

}  // namespace

TEST(WinHelp, ContextOpensAnUnownedWindowBesideTheAsker) {
    Scenario s;
    testbody::RunBody(s, [] {
        HWND asker = MakeAsker();
        EXPECT_NE(WinHelp(asker, "control.hlp", HELP_CONTEXT, 9000), 0);
        HWND help = HelpWindow::Current();
        ASSERT_NE(help, 0);
        EXPECT_NE(help, asker);
        EXPECT_TRUE(IsWindowVisible(help));
        EXPECT_EQ(Caption(help), "Screen-saver passwords - Help");
        // Owner and parent are read from the window manager's own record of the window. Both must
        // be 0 for the help window to stand on its own.
        platform::Window* w = platform::WindowManager::Get().Find(help);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->owner, 0) << "the asking dialog must not be blocked by its help";
        EXPECT_EQ(w->parent, 0);
        EXPECT_EQ(GetActiveWindow(), asker) << "the asker keeps the keyboard";
    });
    // The record holds the file name as it was passed, the command as a word, and the topic
    // number.
    EXPECT_EQ(s.HelpRequests(), std::vector<std::string>{"control.hlp context 9000"});
}

TEST(WinHelp, SecondContextReusesTheWindowAndQuitClosesIt) {
    Scenario s;
    s.WriteFile("local.hlp", kLocalHelp);
    testbody::RunBody(s, [] {
        HWND asker = MakeAsker();
        EXPECT_NE(WinHelp(asker, "control.hlp", HELP_CONTEXT, 9000), 0);
        HWND first = HelpWindow::Current();
        EXPECT_NE(WinHelp(asker, "local.hlp", HELP_CONTEXT, 12), 0);
        // The same handle shows that the second request changed the open window and did not
        // replace it; the new caption is the title of topic 12.
        EXPECT_EQ(HelpWindow::Current(), first);
        EXPECT_EQ(Caption(first), "Twelve - Help");
        EXPECT_NE(WinHelp(asker, "local.hlp", HELP_QUIT, 0), 0);
        // No message is fetched between the quit and this check, so the window has to be gone by
        // the time WinHelp returns.
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(HelpWindow::Current(), 0);
        EXPECT_NE(WinHelp(asker, "local.hlp", HELP_QUIT, 0), 0) << "nothing to close is fine";
        EXPECT_NE(WinHelp(asker, "control.hlp", HELP_CONTEXT, 9000), 0) << "help opens again after a quit";
        EXPECT_NE(HelpWindow::Current(), 0);
    });
    // Five calls give five records. The quit that found nothing to close is recorded like the
    // first one, without "failed".
    EXPECT_EQ(s.HelpRequests(),
              (std::vector<std::string>{"control.hlp context 9000", "local.hlp context 12", "local.hlp quit",
                                        "local.hlp quit", "control.hlp context 9000"}));
}

TEST(WinHelp, RequestsThatCannotBeShownReturnZeroAndOpenNothing) {
    struct Case {
        const char* what;
        const char* file;
        UINT command;
        DWORD data;
        std::string record;
    };
    // A known command is recorded as a word, an unknown one as a decimal number: 0x0105 is 256 + 5
    // = 261. A null file name is recorded as "(null)".
    const std::vector<Case> cases = {
        {"missing file", "nohelp.hlp", HELP_CONTEXT, 9000, "nohelp.hlp context 9000 failed"},
        {"no such topic", "control.hlp", HELP_CONTEXT, 1234, "control.hlp context 1234 failed"},
        {"a parent folder", "../control.hlp", HELP_CONTEXT, 9000, "../control.hlp context 9000 failed"},
        {"a sub folder", "sub/broken.hlp", HELP_CONTEXT, 1, "sub/broken.hlp context 1 failed"},
        {"NUL bytes", "nul.hlp", HELP_CONTEXT, 1, "nul.hlp context 1 failed"},
        {"no topics", "empty.hlp", HELP_CONTEXT, 0, "empty.hlp context 0 failed"},
        {"a folder by that name", "folder.hlp", HELP_CONTEXT, 1, "folder.hlp context 1 failed"},
        {"no file name", nullptr, HELP_CONTEXT, 9000, "(null) context 9000 failed"},
        {"an unknown command", "control.hlp", 0x0105, 9000, "control.hlp command 261 failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scenario for each row keeps the records apart, so the expected list has a single
        // entry.
        Scenario s;
        // The length 14 keeps the NUL and the two bytes after it. The header itself is well
        // formed, so the NUL is what makes the request fail.
        s.WriteFile("nul.hlp", std::string("[topic 1]\nx\0y\n", 14));
        s.WriteFile("empty.hlp", "just text\n");
        // The name exists in the Windows directory, so a test for existence alone would not turn
        // this request down.
        std::filesystem::create_directory(s.WindowsDir() + "/folder.hlp");
        testbody::RunBody(s, [&] {
            HWND asker = MakeAsker();
            EXPECT_EQ(WinHelp(asker, c.file, c.command, c.data), 0);
            EXPECT_EQ(HelpWindow::Current(), 0);
        });
        EXPECT_EQ(s.HelpRequests(), std::vector<std::string>{c.record});
    }
}

TEST(WinHelp, InjectedFailureOpensNothing) {
    Scenario s;
    s.FailWinHelp();
    testbody::RunBody(s, [] {
        EXPECT_EQ(WinHelp(MakeAsker(), "control.hlp", HELP_CONTEXT, 9000), 0);
        EXPECT_EQ(HelpWindow::Current(), 0);
        // The injected failure applies to showing a topic, not to HELP_QUIT, which still succeeds
        // here with no window open and with 0 as the asker.
        EXPECT_NE(WinHelp(0, "control.hlp", HELP_QUIT, 0), 0);
    });
    EXPECT_EQ(s.HelpRequests(), (std::vector<std::string>{"control.hlp context 9000 failed", "control.hlp quit"}));
}

TEST(WinHelp, TheWindowsDirectoryShadowsTheCarriedFile) {
    for (bool hasTopic : {true, false}) {
        SCOPED_TRACE(hasTopic ? "own file with the topic" : "own file without it");
        Scenario s;
        // A control.hlp is present in both rounds. In the second it has topic 1 alone, so asking
        // for 9000 must fail although the carried file has that topic.
        s.WriteFile("control.hlp", hasTopic ? kLocalHelp : "[topic 1]\nx\n");
        testbody::RunBody(s, [&] {
            BOOL shown = WinHelp(MakeAsker(), "control.hlp", HELP_CONTEXT, 9000);
            EXPECT_EQ(shown != 0, hasTopic) << "the user's own file is not passed over for the carried one";
            if (hasTopic) {
                EXPECT_EQ(Caption(HelpWindow::Current()), "Local - Help");
            }
        });
    }
}

// The user clicks the help window, which takes the keyboard, and closes it with Esc or
// with Alt+F4; the asker stays.
TEST(WinHelp, UserClosesTheWindow) {
    for (uint16_t key : {static_cast<uint16_t>(VK_ESCAPE), static_cast<uint16_t>(VK_F4)}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Esc" : "Alt+F4");
        Scenario s;
        // Filled in by the task body at the end and read by the timed steps, which hold them by
        // reference. The help handle is kept because Current gives 0 once the window has closed.
        HWND asker = 0, help = 0;
        // The help window of a 1024 x 768 screen lies at the top right, clear of the asker.
        s.MoveTo(110, 800, 250);
        s.Click(120, platform::testing::Button::Left);
        s.At(130, [&] {
            RECT r;
            GetWindowRect(help, &r);
            // Confirms that the click at (800, 250) landed inside the help window; otherwise the
            // key below would go to the asker.
            EXPECT_TRUE(r.left < 800 && r.right > 800 && r.top < 250 && r.bottom > 250);
            EXPECT_EQ(GetActiveWindow(), help);
        });
        // Alt is held from 140 to 143, around the F4 press at 141. Esc is sent without it.
        if (key == VK_F4) s.KeyDown(140, VK_MENU);
        s.Key(141, key);
        if (key == VK_F4) s.KeyUp(143, VK_MENU);
        s.At(150, [&] {
            EXPECT_FALSE(IsWindow(help));
            EXPECT_EQ(HelpWindow::Current(), 0);
            EXPECT_TRUE(IsWindow(asker));
        });
        // The asker stays open and nothing posts a quit message, so the loop needs this end.
        s.EndAt(200);
        testbody::RunBody(s, [&] {
            asker = MakeAsker();
            WinHelp(asker, "control.hlp", HELP_CONTEXT, 9000);
            help = HelpWindow::Current();
            Loop();
        });
    }
}

TEST(WinHelp, WindowShowsTheTopicBlackOnWhite) {
    Scenario s;
    RECT client{};
    std::set<uint32_t> colours;
    int inkRows = 0;
    s.At(100, [&] {
        HWND help = HelpWindow::Current();
        // A failed ASSERT leaves just this lambda, not the test. The set of colours then stays
        // empty, and the comparison after the run fails as well.
        ASSERT_NE(help, 0);
        POINT origin{0, 0};
        ClientToScreen(help, &origin);
        GetClientRect(help, &client);
        // GetClientRect gives a rectangle that starts at (0, 0), while ScreenPixel takes screen
        // coordinates, so the rectangle is shifted by the client area's origin.
        OffsetRect(&client, origin.x, origin.y);
        for (int y = client.top; y < client.bottom; ++y) {
            bool ink = false;
            for (int x = client.left; x < client.right; ++x) {
                uint32_t p = s.ScreenPixel(x, y);
                colours.insert(p);
                ink = ink || p == 0x000000;
            }
            // Adds 1 for a row with at least one black pixel, however many it has.
            inkRows += ink;
        }
        EXPECT_TRUE(s.SavePng(RUVA_BINARY_DIR "/help_window_9000.png"));
    });
    s.EndAt(200);
    testbody::RunBody(s, [] {
        WinHelp(MakeAsker(), "control.hlp", HELP_CONTEXT, 9000);
        Loop();
    });
    // The sets must be equal, so a single grey pixel from smoothed text would fail this, and so
    // would a blank window, which lacks black.
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFFFFFF, 0x000000})) << "mono text on a white ground";
    // The title and many wrapped lines of text: well over a hundred rows carry ink.
    EXPECT_GT(inkRows, 150);
}
