// The harness: its Windows directory, its scripted user, task start-up through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "drivers/headless/HeadlessDriver.h"
#include "testing/task_body.h"

using namespace testbody;
using platform::testing::Scenario;

TEST(Scenario, HasAWindowsDirectoryOfItsOwnForItsLife) {
    std::string dir;
    {
        Scenario s;
        dir = s.WindowsDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_EQ(std::string(std::getenv("RUVADIDAV_WINDOWS_DIR")), dir);
        s.WriteFile("control.ini", "[a]\r\nb=1\r\n");
        EXPECT_EQ(s.ReadFile("control.ini"), "[a]\r\nb=1\r\n");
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
        while (chars.size() < 4 && GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            if (msg.message == WM_CHAR) {
                chars += static_cast<char>(msg.wParam);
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
        insideTask = GetTickCount() == 1234;
    });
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
        int code = s.Run([](HINSTANCE instance, HINSTANCE previous, LPSTR, int16_t show) -> int16_t {
            return static_cast<int16_t>((instance != 0 ? 1 : 0) + (previous != 0 ? 2 : 0) + (show == SW_SHOWNORMAL ? 4 : 0));
        }, {}, "");
        EXPECT_EQ(code, other ? 7 : 5);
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
    EXPECT_EQ(platform::CommandTail(3, argv), "/c: 123");
    EXPECT_EQ(platform::CommandTail(1, argv), "");

    const std::pair<const char*, platform::DisplayMode> cases[] = {
        {"/s", platform::DisplayMode::Saver},   {"-S", platform::DisplayMode::Saver},
        {"s", platform::DisplayMode::Saver},    {"/s 1", platform::DisplayMode::Desktop},
        {"/c", platform::DisplayMode::Desktop}, {"", platform::DisplayMode::Desktop},
    };
    for (auto [tail, mode] : cases) {
        SCOPED_TRACE(tail);
        platform::HeadlessDriver driver;
        static std::string seen;
        platform::RunTask(driver, {}, [](HINSTANCE, HINSTANCE, LPSTR line, int16_t) -> int16_t {
            seen = line;
            return 0;
        }, tail);
        EXPECT_TRUE(driver.Started());
        EXPECT_EQ(driver.Mode(), mode);
        EXPECT_EQ(seen, tail) << "the entry gets the tail as it is";
    }
}
