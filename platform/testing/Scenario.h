// Runs a task on the headless driver with a scripted user, in virtual time, and lets a
// test look at what the user would see: the screen, the cursor, the objects left alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/Driver.h"
#include "kernel/LiveObjects.h"
#include "task.h"
#include "task/RunTask.h"
#include "winapi.h"

namespace platform {
class HeadlessDriver;
class ScriptedUser;
}  // namespace platform

namespace platform::testing {

enum class Button { Left, Right, Middle };

using LiveObjects = platform::LiveObjects;

struct ScenarioOptions {
    int width = 1024, height = 768;
    int64_t calendarTime = 1700000000;  // seconds since 1970
    int cursorX = 512, cursorY = 384;   // starting cursor position
    Pixels desktop;                     // screen before the task; empty: a plain teal desktop (0x008080)
    uint32_t endMs = 600000;            // the session ends at this virtual time if the task still runs
    std::vector<ScreenRect> monitors;   // empty: one monitor showing the whole screen
};

class Scenario {
public:
    explicit Scenario(ScenarioOptions options =
                          {});  // makes a fresh temporary Windows directory and sets RUVADIDAV_WINDOWS_DIR to it
    ~Scenario();                // removes that directory
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    const std::string& WindowsDir() const;
    void WriteFile(const std::string& name, const std::string& bytes) const;  // in the Windows directory
    std::string ReadFile(const std::string& name) const;                      // "" when missing

    // The scripted user; ms is virtual time since the task started.
    void MoveTo(uint32_t ms, int x, int y);
    void ButtonDown(uint32_t ms, Button button);
    void ButtonUp(uint32_t ms, Button button);
    void Click(uint32_t ms, Button button);  // down at ms, up at ms + 1
    void KeyDown(uint32_t ms, uint16_t vk, bool repeat = false);
    void KeyUp(uint32_t ms, uint16_t vk);
    // Down at ms (with the character it types, if any), up at ms + 1.
    void Key(uint32_t ms, uint16_t vk);
    // A key with a modifier held (Alt+F4): the modifier down at ms, the key at ms + 1, the
    // modifier up at ms + 3.
    void KeyWith(uint32_t ms, uint16_t modifier, uint16_t vk);
    // Each character as a key press with its WM_CHAR (Shift held for capitals), 2 ms apart.
    void Type(uint32_t ms, const std::string& text);
    // The window manager asks to close the task's window (its close button, Alt+F4 kept for
    // itself); another program takes the keyboard focus, and gives it back.
    void CloseRequest(uint32_t ms);
    void FocusLost(uint32_t ms);
    void FocusGained(uint32_t ms);
    // Runs inside the task when virtual time reaches ms: checks and platform calls. The
    // label names it when it never runs.
    void At(uint32_t ms, std::function<void()> action, const std::string& label = "action");
    void EndAt(uint32_t ms);
    // The screen becomes width x height at ms, with those monitors (none given: one that
    // shows all of it), as when a monitor is plugged in or the host's window grows.
    void ResizeScreen(uint32_t ms, int width, int height, std::vector<ScreenRect> monitors = {});
    // Runs inside the task just before each scripted input event reaches it.
    void BeforeEachInput(std::function<void()> check);

    // Runs entry with the module and the command tail on the headless driver; returns the
    // exit code. Once per Scenario: a second call returns -1. When part of the script never
    // ran (the task ended first, or the session did), Run tells the unrun reporter.
    int Run(TaskEntry entry, const ModuleImage& module, const std::string& commandTail);

    // What became of the script: the items scheduled, and those never run ("key down 0x41
    // at 100 ms"), earliest first. A press made by Key, KeyWith, Click or Type has run once its
    // key or button went down: its release and character may be cut off by the end of the
    // task. The latest time of an item that must run, 0 when there is none.
    size_t Scheduled() const;
    std::vector<std::string> Unrun() const;
    uint32_t LastScriptedMs() const;
    // Who hears of an unrun script: a test framework's failure, say. Without one, a line on
    // stderr. Returns the reporter it replaces.
    using UnrunReporter = void (*)(const std::string& message);
    static UnrunReporter ReportUnrunTo(UnrunReporter reporter);

    // Observations: valid in At() actions and after Run().
    uint32_t Now() const;
    const Pixels& Screen() const;              // the composed screen as last presented
    uint32_t ScreenPixel(int x, int y) const;  // 0x00RRGGBB; 0xFFFFFFFF off the screen
    bool SavePng(const std::string& path) const;
    bool CursorVisible() const;
    POINT Cursor() const;
    LiveObjects Live() const;
    const std::vector<std::string>& SoundRequests() const;
    // Each WinHelp call: "control.hlp context 9000", "control.hlp quit", with " failed"
    // added when the call returned 0.
    const std::vector<std::string>& HelpRequests() const;

    // Failure injection and stand-ins, set before Run().
    void FailMakeProcInstance(int afterSuccesses = 0);
    void FailRegisterWindowMessage();
    void FailSetTimer();
    void FailRegisterClass();
    void FailCreateWindow();
    void OtherInstanceRunning();
    // What the executable asks of the task beyond its command line (a host's options).
    TaskOptions& Options() { return taskOptions_; }
    // The driver was started (it shows the task's screen).
    bool DriverStarted() const;
    void InstallPenServices(void (*registerPenApp)(WORD flags, BOOL registering));
    // WinHelp cannot start help: it returns 0 for every HELP_CONTEXT.
    void FailWinHelp();
    // The sound service hears that a sound plays until virtual time ms.
    void SoundPlayingUntil(uint32_t ms);

private:
    ScenarioOptions options_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::unique_ptr<ScriptedUser> user_;
    std::string windowsDir_;
    std::string previousWindowsDir_;
    bool hadWindowsDir_ = false;
    int otherInstanceFd_ = -1;
    TaskOptions taskOptions_;
    bool ran_ = false;
    uint32_t lastActionMs_ = 0;  // the latest time of an action
    LiveObjects left_;           // what the task left alive, once it ended
};

}  // namespace platform::testing
