// The harness: its Windows directory, its scripted user, task start-up through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

#include "drivers/headless/HeadlessDriver.h"
#include "kernel/FaultInjection.h"
#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;

// Checks the harness from both ends: events are scripted on a Scenario first, then a task body
// consumes them through its message loop. RunBody clears the recorder's log and handler and runs
// the given callable as the task entry; results usually land in locals captured by reference and
// are compared once it returns. Time is the scenario's own clock in milliseconds, and a scenario
// runs once, so loops over cases build a new one each round. Two tests call RunTask with their own
// HeadlessDriver instead, to see whether and how the display starts.
TEST(Scenario, HasAWindowsDirectoryOfItsOwnForItsLife) {
    std::string dir;
    {
        Scenario s;
        // Copied out of the block because the last check needs the path after the scenario is
        // destroyed.
        dir = s.WindowsDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_EQ(std::string(std::getenv("RUVADIDAV_WINDOWS_DIR")), dir);
        s.WriteFile("control.ini", "[a]\r\nb=1\r\n");
        EXPECT_EQ(s.ReadFile("control.ini"), "[a]\r\nb=1\r\n");
        // A file that does not exist reads as an empty string, not as an error.
        EXPECT_EQ(s.ReadFile("missing.ini"), "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Scenario, TypeSendsEachCharacterAfterItsKeyWithShiftForCapitals) {
    Scenario s;
    s.Type(10, "aB1!");
    std::string chars;
    std::vector<bool> shifted;
    RunBody(s, [&] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        MSG msg;
        // The size is tested first, so the loop does not wait for another message once the fourth
        // character is in.
        while (chars.size() < 4 && GetMessage(&msg, 0, 0, 0)) {
            // Turns a key down into the WM_CHAR that a later GetMessage returns; without it the
            // loop would collect nothing.
            TranslateMessage(&msg);
            if (msg.message == WM_CHAR) {
                chars += static_cast<char>(msg.wParam);
                // A negative state means that Shift is down, as of the message just taken from the
                // queue.
                shifted.push_back(GetKeyState(VK_SHIFT) < 0);
            }
            DispatchMessage(&msg);
        }
        DestroyWindow(w);
    });
    EXPECT_EQ(chars, "aB1!");
    EXPECT_EQ(shifted, (std::vector<bool>{false, true, false, true}));
}

TEST(Scenario, AnActionRunsInsideTheTaskAtItsTime) {
    Scenario s;
    uint32_t seen = 0;
    bool insideTask = false;
    s.At(1234, [&] {
        seen = s.Now();
        // An exact match shows that the task's tick count and the scenario's clock are the same
        // clock, counted from zero.
        insideTask = GetTickCount() == 1234;
    });
    // The body's loop has no exit of its own: the end of the session makes GetMessage return 0.
    s.EndAt(2000);
    RunBody(s, [] {
        MSG msg;
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        (void)w;
    });
    EXPECT_EQ(seen, 1234u);
    EXPECT_TRUE(insideTask);
    EXPECT_EQ(s.Now(), 2000u);
    EXPECT_EQ(s.Run(BodyEntry, {}, ""), -1) << "once per scenario";
}

TEST(Scenario, AnotherInstanceGivesANonzeroPreviousInstance) {
    for (bool other : {false, true}) {
        SCOPED_TRACE(other);
        Scenario s;
        if (other) s.OtherInstanceRunning();
        int code = s.Run(
            [](HINSTANCE instance, HINSTANCE previous, LPSTR, int16_t show) -> int16_t {
                // One bit for each argument: 1 for the instance, 2 for the previous instance, 4
                // for a normal show. Alone this gives 1 + 4 = 5, beside another instance 1 + 2 + 4
                // = 7.
                return static_cast<int16_t>((instance != 0 ? 1 : 0) + (previous != 0 ? 2 : 0) +
                                            (show == SW_SHOWNORMAL ? 4 : 0));
            },
            {}, "");
        EXPECT_EQ(code, other ? 7 : 5);
    }
}

TEST(Scenario, ASecondSaverLeavesTheDisplayAlone) {
    for (const char* tail : {"/s", "/c"}) {
        SCOPED_TRACE(tail);
        Scenario s;  // its lock path
        // Holds for the RunTask below although this scenario never runs itself.
        s.OtherInstanceRunning();
        platform::HeadlessDriver driver;
        platform::RunTask(
            driver, {}, [](HINSTANCE, HINSTANCE, LPSTR, int16_t) -> int16_t { return 0; }, tail);
        EXPECT_EQ(driver.Started(), std::string(tail) == "/c") << "only the settings start the display";
    }
}

TEST(Scenario, PenServicesAreAbsentUnlessAStandInIsInstalled) {
    static int registered = 0;
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        Scenario s;
        if (installed) s.InstallPenServices([](WORD, BOOL on) { registered += on ? 1 : -1; });
        RunBody(s, [installed] {
            HMODULE pen = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
            FARPROC entry = GetProcAddress(pen, "RegisterPenApp");
            EXPECT_EQ(pen != 0, installed);
            EXPECT_EQ(entry != nullptr, installed);
            if (entry) reinterpret_cast<void (*)(WORD, BOOL)>(entry)(1, TRUE);
            EXPECT_EQ(GetProcAddress(pen, "Other"), nullptr);
        });
    }
    EXPECT_EQ(registered, 1);
}

TEST(TaskStartUp, TheCommandTailJoinsTheArgumentsAndPicksTheDisplayMode) {
    char prog[] = "ruvadidav", a[] = "/c:", b[] = "123";
    char* argv[] = {prog, a, b};
    // The program name is left out and the rest is joined with one space.
    EXPECT_EQ(platform::CommandTail(3, argv), "/c: 123");
    EXPECT_EQ(platform::CommandTail(1, argv), "");

    // A lock of this test's own: a saver that another test or another user's run holds on
    // the same screen would make these a second instance, which starts no display.
    platform::Faults().instanceLockPath =
        ::testing::TempDir() + "ruvadidav-start-" + std::to_string(getpid()) + ".lock";
    // Only a lone s, bare or after a slash or dash, picks Saver here; "/s 1" has more after it and
    // gives Desktop.
    const std::pair<const char*, platform::DisplayMode> cases[] = {
        {"/s", platform::DisplayMode::Saver},   {"-S", platform::DisplayMode::Saver},
        {"s", platform::DisplayMode::Saver},    {"/s 1", platform::DisplayMode::Desktop},
        {"/c", platform::DisplayMode::Desktop}, {"", platform::DisplayMode::Desktop},
    };
    for (auto [tail, mode] : cases) {
        SCOPED_TRACE(tail);
        platform::HeadlessDriver driver;
        // Static because the entry lambda captures nothing and still has to hand the line out.
        static std::string seen;
        platform::RunTask(
            driver, {},
            [](HINSTANCE, HINSTANCE, LPSTR line, int16_t) -> int16_t {
                seen = line;
                return 0;
            },
            tail);
        EXPECT_TRUE(driver.Started());
        EXPECT_EQ(driver.Mode(), mode);
        EXPECT_EQ(seen, tail) << "the entry gets the tail as it is";
    }
    std::filesystem::remove(platform::Faults().instanceLockPath);
    // Cleared so that the path does not carry over to later tests in this process.
    platform::Faults().instanceLockPath.clear();
}

namespace {

std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

void Record(const std::string& message) { Reports().push_back(message); }

// A task with one window that ends at the first key other than Shift, or button, that goes down.
void UntilAPress() {
    RegisterRecorder();
    HWND w = Popup(0, 0, 10, 10);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // Shift is passed over so that a chord ends at its main key: with Shift and F4 from 100,
        // the task ends at F4, at 101.
        if ((msg.message == WM_KEYDOWN && msg.wParam != VK_SHIFT) || msg.message == WM_LBUTTONDOWN) break;
        DispatchMessage(&msg);
    }
    DestroyWindow(w);
}

struct UnrunCase {
    const char* name;
    std::function<void(Scenario&)> script;
    const char* reported;  // what the report names first; nullptr: no report
    // The release that belongs to a Key call is not counted: Key(100) gives 100 although the key
    // goes up at 101. A separate KeyUp(150) does count.
    uint32_t lastScripted;
};

const UnrunCase kUnrunCases[] = {
    {"AllRan",
     [](Scenario& s) {
         s.At(50, [] {});
         s.MoveTo(60, 5, 5);
         s.Key(100, VK_F1);
     },
     nullptr, 100},
    {"ACheckAfterTheTaskEnded",
     [](Scenario& s) {
         s.Key(100, VK_F1);
         // The label replaces the word "action" in the report; compare the unlabelled check in the
         // next case.
         s.At(
             200, [] {}, "late check");
     },
     "late check at 200 ms", 200},
    {"ACheckAfterTheSessionEnded",
     [](Scenario& s) {
         s.At(900, [] {});
         s.EndAt(800);
     },
     "action at 900 ms", 900},
    {"AMoveAfterThePress",
     [](Scenario& s) {
         s.Key(100, VK_F1);
         s.MoveTo(150, 1, 2);
     },
     "move to (1, 2) at 150 ms", 150},
    {"AKeyUpOfItsOwn",
     [](Scenario& s) {
         s.KeyDown(100, 'A');
         // Scripted as an event of its own, so it is reported, unlike the release inside Key.
         s.KeyUp(150, 'A');
     },
     "key up 0x41 at 150 ms", 150},
    {"TheReleaseOfTheEndingPress", [](Scenario& s) { s.Key(100, 'A'); }, nullptr, 100},
    {"TheReleaseOfTheEndingClick",
     [](Scenario& s) {
         s.MoveTo(90, 5, 5);  // over the window
         s.Click(100, platform::testing::Button::Left);
     },
     nullptr, 100},
    {"TheModifierUpAfterTheEndingChord", [](Scenario& s) { s.KeyWith(100, VK_SHIFT, VK_F4); }, nullptr, 101},
    {"TypingCutShort", [](Scenario& s) { s.Type(100, "ab"); }, "key down 0x42 at 102 ms", 102},
};

// Lets GoogleTest print a case by its name; it has to stay in the namespace of UnrunCase to be
// found.
std::ostream& operator<<(std::ostream& os, const UnrunCase& c) { return os << c.name; }

class ScenarioScript : public ::testing::TestWithParam<UnrunCase> {};

// What never ran is told, naming the first item; the release that trails an ending press is
// not missed.
TEST_P(ScenarioScript, ReportsWhatNeverRan) {
    const UnrunCase& c = GetParam();
    Scenario s;
    c.script(s);
    // The list is shared by the whole process and still holds what an earlier case reported.
    Reports().clear();
    // The reporter is process-wide too, so the old one goes back right after the run. The report
    // therefore has to come before RunBody returns.
    Scenario::UnrunReporter previous = Scenario::ReportUnrunTo(Record);
    RunBody(s, UntilAPress);
    Scenario::ReportUnrunTo(previous);
    if (c.reported) {
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_NE(Reports()[0].find(std::string("the first: ") + c.reported), std::string::npos) << Reports()[0];
        EXPECT_FALSE(s.Unrun().empty());
    } else {
        EXPECT_EQ(Reports(), std::vector<std::string>{});
    }
    EXPECT_EQ(s.LastScriptedMs(), c.lastScripted);
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioScript, ::testing::ValuesIn(kUnrunCases),
                         [](const ::testing::TestParamInfo<UnrunCase>& info) { return std::string(info.param.name); });

TEST(Scenario, TheInputCheckRunsBeforeEachScriptedEventOnly) {
    Scenario s;
    std::vector<uint32_t> checkedAt;
    std::vector<int> cursorXAtCheck;
    s.BeforeEachInput([&] {
        checkedAt.push_back(s.Now());
        cursorXAtCheck.push_back(s.Cursor().x);
    });
    s.MoveTo(10, 3, 3);
    s.At(20, [] {});
    s.Key(30, VK_F1);
    s.EndAt(100);
    RunBody(s, [] {
        RegisterRecorder();
        HWND w = Popup(0, 0, 10, 10);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        DestroyWindow(w);
    });
    // The action at 20 triggers no check, while the key triggers two: down at 30, up at 31.
    EXPECT_EQ(checkedAt, (std::vector<uint32_t>{10, 30, 31}));
    // 512 is the starting position, read before the move at 10 takes effect.
    EXPECT_EQ(cursorXAtCheck, (std::vector<int>{512, 3, 3})) << "each check comes before its event";
}

}  // namespace
