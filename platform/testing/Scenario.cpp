/*
 * Builds a headless driver, a scripted user and a private Windows directory, queues the test's
 * input and actions, then plays them through one RunTask call. The fault switches, the environment
 * variable and the unrun reporter belong to the whole process, not to one object. The constructor
 * and the destructor reset the first two, so scenarios have to live one after another. The driver
 * belongs to the scenario and outlives the task, which is why its screen, cursor and request lists
 * can still be read after Run.
 */
#include "testing/Scenario.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "drivers/headless/HeadlessDriver.h"
#include "drivers/headless/ScriptedUser.h"
#include "gdi/Png.h"
#include "kernel/FaultInjection.h"
#include "kernel/TaskState.h"
#include "task/RunTask.h"
#include "user/Compositor.h"

namespace platform::testing {
namespace {

// Handed out by reference so that ReportUnrunTo can swap it. One reporter serves all scenarios of
// the process, and null means stderr.
Scenario::UnrunReporter& Reporter() {
    static Scenario::UnrunReporter reporter = nullptr;
    return reporter;
}

// A negative size becomes 0, as its conversion to size_t would ask for a huge buffer. The cast
// comes before the multiplication so that the product is not computed in int.
Pixels PlainDesktop(int width, int height) {
    Pixels p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    p.data.assign(static_cast<size_t>(p.width) * p.height, 0x008080);
    return p;
}

}  // namespace

Scenario::Scenario(ScenarioOptions options) : options_(std::move(options)) {
    HeadlessOptions h;
    h.width = options_.width;
    h.height = options_.height;
    h.calendarTime = options_.calendarTime;
    h.cursorX = options_.cursorX;
    h.cursorY = options_.cursorY;
    h.monitors = options_.monitors;
    h.desktop = options_.desktop.data.empty() ? PlainDesktop(options_.width, options_.height) : options_.desktop;
    driver_ = std::make_unique<HeadlessDriver>(std::move(h));
    user_ = std::make_unique<ScriptedUser>(*driver_, options_.cursorX, options_.cursorY);

    std::string base = std::filesystem::temp_directory_path().string() + "/ruvadidav-scenario-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) windowsDir_ = name.data();
    // The value is copied because the setenv below may invalidate the pointer. The flag tells a
    // variable that was set but empty from one that was not set, which the destructor has to unset
    // again.
    if (const char* previous = std::getenv("RUVADIDAV_WINDOWS_DIR")) {
        hadWindowsDir_ = true;
        previousWindowsDir_ = previous;
    }
    setenv("RUVADIDAV_WINDOWS_DIR", windowsDir_.c_str(), 1);

    // The reset comes before the lock path is set, as it would wipe the path.
    Faults() = FaultInjection{};
    // A lock of this scenario's own: tests that run side by side are not each other's
    // "other instance".
    Faults().instanceLockPath = windowsDir_ + "/instance.lock";
}

Scenario::~Scenario() {
    if (otherInstanceFd_ >= 0) close(otherInstanceFd_);
    Faults() = FaultInjection{};
    // With an error_code, remove_all reports a failed removal there instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ignored;
    if (!windowsDir_.empty()) std::filesystem::remove_all(windowsDir_, ignored);
    if (hadWindowsDir_)
        setenv("RUVADIDAV_WINDOWS_DIR", previousWindowsDir_.c_str(), 1);
    else
        unsetenv("RUVADIDAV_WINDOWS_DIR");
}

const std::string& Scenario::WindowsDir() const { return windowsDir_; }

void Scenario::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(windowsDir_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Scenario::ReadFile(const std::string& name) const {
    std::ifstream in(windowsDir_ + "/" + name, std::ios::binary);
    if (!in) return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Scenario::MoveTo(uint32_t ms, int x, int y) { user_->MoveTo(ms, x, y); }
// The button goes on as its enumerator's number, Left 0, Right 1, Middle 2, so the order of the
// enum matters.
void Scenario::ButtonDown(uint32_t ms, Button button) { user_->ButtonDown(ms, static_cast<int>(button)); }
void Scenario::ButtonUp(uint32_t ms, Button button) { user_->ButtonUp(ms, static_cast<int>(button)); }
void Scenario::Click(uint32_t ms, Button button) { user_->Click(ms, static_cast<int>(button)); }
void Scenario::KeyDown(uint32_t ms, uint16_t vk, bool repeat) { user_->KeyDown(ms, vk, repeat); }
void Scenario::KeyUp(uint32_t ms, uint16_t vk) { user_->KeyUp(ms, vk); }
void Scenario::Key(uint32_t ms, uint16_t vk) { user_->Key(ms, vk); }
void Scenario::KeyWith(uint32_t ms, uint16_t modifier, uint16_t vk) { user_->KeyWith(ms, modifier, vk); }
void Scenario::Type(uint32_t ms, const std::string& text) { user_->Type(ms, text); }
void Scenario::CloseRequest(uint32_t ms) { user_->Display(ms, InputEvent::CloseRequest); }
void Scenario::FocusLost(uint32_t ms) { user_->Display(ms, InputEvent::FocusLost); }
void Scenario::FocusGained(uint32_t ms) { user_->Display(ms, InputEvent::FocusGained); }

void Scenario::At(uint32_t ms, std::function<void()> action, const std::string& label) {
    // The scripted user keeps the times of its own input; actions and screen changes bypass it and
    // are tracked here. LastScriptedMs takes the later of the two: an action at 500 and a last key
    // at 300 give 500.
    lastActionMs_ = std::max(lastActionMs_, ms);
    driver_->ScriptAction(ms, std::move(action), label);
}

// Counts only before Run, which passes the value to the driver once, ahead of the task.
void Scenario::EndAt(uint32_t ms) { options_.endMs = ms; }

void Scenario::ResizeScreen(uint32_t ms, int width, int height, std::vector<ScreenRect> monitors) {
    lastActionMs_ = std::max(lastActionMs_, ms);
    driver_->ScriptScreen(ms, width, height, std::move(monitors));
}

void Scenario::BeforeEachInput(std::function<void()> check) { driver_->BeforeEachInput(std::move(check)); }

size_t Scenario::Scheduled() const { return driver_->Scheduled(); }
std::vector<std::string> Scenario::Unrun() const { return driver_->Unrun(); }
uint32_t Scenario::LastScriptedMs() const { return std::max(lastActionMs_, user_->LastMs()); }
Scenario::UnrunReporter Scenario::ReportUnrunTo(UnrunReporter reporter) { return std::exchange(Reporter(), reporter); }

int Scenario::Run(TaskEntry entry, const ModuleImage& module, const std::string& commandTail) {
    if (ran_) return -1;
    ran_ = true;
    // A program keeps its state in module-level variables that only a fresh process
    // zeroes, as a fresh task would; a second run of the same program here would start
    // from what the first left behind.
    static int programTasks = 0;
    // Modules without a definition are not counted, since the && stops before the increment. The
    // first program sees 0 and runs; the second sees 1 and aborts.
    if (module.moduleDefinition && programTasks++ > 0) {
        std::fprintf(stderr, "Scenario: one task of a program per process; run test cases one by one (ctest does)\n");
        std::abort();
    }
    driver_->SetEnd(options_.endMs);
    int code = RunTask(*driver_, module, entry, commandTail, taskOptions_, left_);
    // A report reads, for example, "2 of 5 scripted items never ran (the task ended at 300 ms);
    // the first: key down 0x41 at 400 ms". It leaves the exit code as it is.
    std::vector<std::string> unrun = Unrun();
    if (!unrun.empty()) {
        std::string message = std::to_string(unrun.size()) + " of " + std::to_string(Scheduled()) +
                              " scripted items never ran (the task ended at " + std::to_string(Now()) +
                              " ms); the first: " + unrun.front();
        if (Reporter())
            Reporter()(message);
        else
            std::fprintf(stderr, "Scenario: %s\n", message.c_str());
    }
    return code;
}

uint32_t Scenario::Now() const { return driver_->NowMs(); }

const Pixels& Scenario::Screen() const {
    // Inside the task, drawing of the current message is not presented yet: show it.
    if (TaskRunning() && TaskState::Get().driver == driver_.get()) Compositor::Get().PresentDirty();
    return driver_->Presented();
}

uint32_t Scenario::ScreenPixel(int x, int y) const {
    const Pixels& screen = Screen();
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return 0xFFFFFFFF;
    // Clearing the top byte keeps a real pixel from ever equalling the off-screen value: white is
    // 0x00FFFFFF.
    return screen.at(x, y) & 0x00FFFFFF;
}

bool Scenario::SavePng(const std::string& path) const { return WritePng(Screen(), path); }

bool Scenario::CursorVisible() const { return driver_->CursorVisible(); }

POINT Scenario::Cursor() const {
    return {static_cast<int16_t>(driver_->CursorX()), static_cast<int16_t>(driver_->CursorY())};
}

// The live count is a service of the task and goes with it, so afterwards the copy that RunTask
// took just before the services were destroyed answers.
LiveObjects Scenario::Live() const { return TaskRunning() ? platform::Live() : left_; }

const std::vector<std::string>& Scenario::SoundRequests() const { return driver_->SoundRequests(); }
const std::vector<std::string>& Scenario::HelpRequests() const { return driver_->HelpRequests(); }

void Scenario::FailMakeProcInstance(int afterSuccesses) {
    Faults().procInstanceSuccessesLeft = std::max(afterSuccesses, 0);
}
void Scenario::FailRegisterWindowMessage() { Faults().failRegisterWindowMessage = true; }
void Scenario::FailSetTimer() { Faults().failSetTimer = true; }
void Scenario::FailRegisterClass() { Faults().failRegisterClass = true; }
void Scenario::FailCreateWindow() { Faults().failCreateWindow = true; }

bool Scenario::DriverStarted() const { return driver_->Started(); }

// Takes the lock file that RunTask will try. A flock belongs to the open file, not to the process,
// so it also stands against a second open made by this same process. It is held until the
// destructor closes the descriptor. A repeated call returns early, as a new open would lose the
// first descriptor.
void Scenario::OtherInstanceRunning() {
    if (otherInstanceFd_ >= 0) return;
    otherInstanceFd_ = open(Faults().instanceLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (otherInstanceFd_ >= 0) flock(otherInstanceFd_, LOCK_EX | LOCK_NB);
}

void Scenario::InstallPenServices(void (*registerPenApp)(WORD flags, BOOL registering)) {
    Faults().registerPenApp = registerPenApp;
}

void Scenario::FailWinHelp() { Faults().failWinHelp = true; }
void Scenario::SoundPlayingUntil(uint32_t ms) { driver_->SoundPlayingUntil(ms); }

}  // namespace platform::testing
