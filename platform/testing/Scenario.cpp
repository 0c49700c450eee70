#include "testing/Scenario.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "drivers/headless/HeadlessDriver.h"
#include "gdi/Png.h"
#include "kernel/FaultInjection.h"
#include "kernel/TaskState.h"
#include "task/RunTask.h"
#include "user/Compositor.h"

namespace platform::testing {
namespace {

constexpr int kNoChar = -1;

// The character a key types by itself (no Shift), or kNoChar.
int CharOfKey(uint16_t vk, bool shift) {
    switch (vk) {
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        case VK_TAB: return 0x09;
        case VK_BACK: return 0x08;
        case VK_SPACE: return ' ';
        default: break;
    }
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9' && !shift) return vk;
    return kNoChar;
}

struct KeyOfChar {
    uint16_t vk = 0;
    bool shift = false;
};

// The key of a US keyboard that types c; vk 0 when no key does.
KeyOfChar KeyFor(unsigned char c) {
    if (c >= 'a' && c <= 'z') return {static_cast<uint16_t>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    switch (c) {
        case ' ': return {VK_SPACE, false};
        case '\r':
        case '\n': return {VK_RETURN, false};
        case '\t': return {VK_TAB, false};
        case '\b': return {VK_BACK, false};
        case 0x1B: return {VK_ESCAPE, false};
        default: break;
    }
    static const char* unshifted = ";=,-./`[\\]'";
    static const char* shifted = ":+<_>?~{|}\"";
    static const uint16_t oem[] = {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    for (int i = 0; unshifted[i]; ++i) {
        if (c == static_cast<unsigned char>(unshifted[i])) return {oem[i], false};
        if (c == static_cast<unsigned char>(shifted[i])) return {oem[i], true};
    }
    static const char* digitsShifted = ")!@#$%^&*(";
    for (int i = 0; digitsShifted[i]; ++i)
        if (c == static_cast<unsigned char>(digitsShifted[i])) return {static_cast<uint16_t>('0' + i), true};
    return {};
}

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

const char* const kButtonNames[] = {"left", "right", "middle"};

std::string Describe(const InputEvent& e) {
    std::string button = e.button >= 0 && e.button < 3 ? kButtonNames[e.button] : "?";
    switch (e.kind) {
        case InputEvent::MouseMove: return "move to (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
        case InputEvent::ButtonDown: return button + " button down";
        case InputEvent::ButtonUp: return button + " button up";
        case InputEvent::KeyDown: return "key down " + Hex(e.vk);
        case InputEvent::KeyUp: return "key up " + Hex(e.vk);
        case InputEvent::Char: return "character " + Hex(e.ch);
        default: return "input";
    }
}

Scenario::UnrunReporter& Reporter() {
    static Scenario::UnrunReporter reporter = nullptr;
    return reporter;
}

Pixels PlainDesktop(int width, int height) {
    Pixels p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    p.data.assign(static_cast<size_t>(p.width) * p.height, 0x008080);
    return p;
}

}  // namespace

Scenario::Scenario(ScenarioOptions options)
    : options_(std::move(options)), scriptX_(options_.cursorX), scriptY_(options_.cursorY) {
    HeadlessOptions h;
    h.width = options_.width;
    h.height = options_.height;
    h.calendarTime = options_.calendarTime;
    h.cursorX = options_.cursorX;
    h.cursorY = options_.cursorY;
    h.desktop = options_.desktop.data.empty() ? PlainDesktop(options_.width, options_.height) : options_.desktop;
    driver_ = std::make_unique<HeadlessDriver>(std::move(h));

    std::string base = std::filesystem::temp_directory_path().string() + "/ruvadidav-scenario-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) windowsDir_ = name.data();
    if (const char* previous = std::getenv("RUVADIDAV_WINDOWS_DIR")) {
        hadWindowsDir_ = true;
        previousWindowsDir_ = previous;
    }
    setenv("RUVADIDAV_WINDOWS_DIR", windowsDir_.c_str(), 1);

    Faults() = FaultInjection{};
    // A lock of this scenario's own: tests that run side by side are not each other's
    // "other instance".
    Faults().instanceLockPath = windowsDir_ + "/instance.lock";
}

Scenario::~Scenario() {
    if (otherInstanceFd_ >= 0) close(otherInstanceFd_);
    Faults() = FaultInjection{};
    std::error_code ignored;
    if (!windowsDir_.empty()) std::filesystem::remove_all(windowsDir_, ignored);
    if (hadWindowsDir_) setenv("RUVADIDAV_WINDOWS_DIR", previousWindowsDir_.c_str(), 1);
    else unsetenv("RUVADIDAV_WINDOWS_DIR");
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

void Scenario::Scheduling(uint32_t ms) { lastScriptedMs_ = std::max(lastScriptedMs_, ms); }

void Scenario::Event(uint32_t ms, InputEvent event, bool trailing) {
    event.timeMs = ms;
    if (!trailing) Scheduling(ms);
    driver_->Script(event, Describe(event), trailing);
}

void Scenario::MoveTo(uint32_t ms, int x, int y) {
    scriptX_ = x;
    scriptY_ = y;
    InputEvent e;
    e.kind = InputEvent::MouseMove;
    e.x = x;
    e.y = y;
    Event(ms, e);
}

void Scenario::ButtonDown(uint32_t ms, Button button) {
    InputEvent e;
    e.kind = InputEvent::ButtonDown;
    e.button = static_cast<int>(button);
    e.x = scriptX_;
    e.y = scriptY_;
    Event(ms, e);
}

void Scenario::ButtonUp(uint32_t ms, Button button) { ButtonRelease(ms, button, false); }

void Scenario::ButtonRelease(uint32_t ms, Button button, bool trailing) {
    InputEvent e;
    e.kind = InputEvent::ButtonUp;
    e.button = static_cast<int>(button);
    e.x = scriptX_;
    e.y = scriptY_;
    Event(ms, e, trailing);
}

void Scenario::Click(uint32_t ms, Button button) {
    ButtonDown(ms, button);
    ButtonRelease(ms + 1, button, true);
}

void Scenario::Press(uint32_t ms, uint16_t vk, bool repeat, int ch) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.vk = vk;
    e.repeat = repeat;
    Event(ms, e);
    if (ch != kNoChar) {
        InputEvent c;
        c.kind = InputEvent::Char;
        c.ch = static_cast<uint8_t>(ch);
        Event(ms, c, true);
    }
}

void Scenario::KeyDown(uint32_t ms, uint16_t vk, bool repeat) {
    if (vk == VK_SHIFT) scriptShift_ = true;
    Press(ms, vk, repeat, CharOfKey(vk, scriptShift_));
}

void Scenario::KeyUp(uint32_t ms, uint16_t vk) { KeyRelease(ms, vk, false); }

void Scenario::KeyRelease(uint32_t ms, uint16_t vk, bool trailing) {
    if (vk == VK_SHIFT) scriptShift_ = false;
    InputEvent e;
    e.kind = InputEvent::KeyUp;
    e.vk = vk;
    Event(ms, e, trailing);
}

void Scenario::Key(uint32_t ms, uint16_t vk) {
    KeyDown(ms, vk);
    KeyRelease(ms + 1, vk, true);
}

void Scenario::KeyWith(uint32_t ms, uint16_t modifier, uint16_t vk) {
    KeyDown(ms, modifier);
    Key(ms + 1, vk);
    KeyRelease(ms + 3, modifier, true);
}

void Scenario::Type(uint32_t ms, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t at = ms + static_cast<uint32_t>(2 * i);
        unsigned char c = static_cast<unsigned char>(text[i]);
        KeyOfChar key = KeyFor(c);
        if (key.vk == 0) {
            // No key types it: the character comes alone, as an input method gives it.
            InputEvent e;
            e.kind = InputEvent::Char;
            e.ch = c;
            Event(at, e);
            continue;
        }
        bool shiftFromUs = key.shift && !scriptShift_;
        if (shiftFromUs) KeyDown(at, VK_SHIFT);
        Press(at, key.vk, false, c);
        KeyRelease(at + 1, key.vk, true);
        if (shiftFromUs) KeyRelease(at + 1, VK_SHIFT, true);
    }
}

void Scenario::At(uint32_t ms, std::function<void()> action, const std::string& label) {
    Scheduling(ms);
    driver_->ScriptAction(ms, std::move(action), label);
}

void Scenario::EndAt(uint32_t ms) { options_.endMs = ms; }

void Scenario::BeforeEachInput(std::function<void()> check) { driver_->BeforeEachInput(std::move(check)); }

size_t Scenario::Scheduled() const { return driver_->Scheduled(); }
std::vector<std::string> Scenario::Unrun() const { return driver_->Unrun(); }
uint32_t Scenario::LastScriptedMs() const { return lastScriptedMs_; }
Scenario::UnrunReporter Scenario::ReportUnrunTo(UnrunReporter reporter) { return std::exchange(Reporter(), reporter); }

int Scenario::Run(TaskEntry entry, const ModuleImage& module, const std::string& commandTail) {
    if (ran_) return -1;
    ran_ = true;
    // A program keeps its state in module-level variables that only a fresh process
    // zeroes, as a fresh task would; a second run of the same program here would start
    // from what the first left behind.
    static int programTasks = 0;
    if (module.moduleDefinition && programTasks++ > 0) {
        std::fprintf(stderr, "Scenario: one task of a program per process; run test cases one by one (ctest does)\n");
        std::abort();
    }
    driver_->SetEnd(options_.endMs);
    int code = RunTask(*driver_, module, entry, commandTail, left_);
    std::vector<std::string> unrun = Unrun();
    if (!unrun.empty()) {
        std::string message = std::to_string(unrun.size()) + " of " + std::to_string(Scheduled()) +
                              " scripted items never ran (the task ended at " + std::to_string(Now()) +
                              " ms); the first: " + unrun.front();
        if (Reporter()) Reporter()(message);
        else std::fprintf(stderr, "Scenario: %s\n", message.c_str());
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
    return screen.at(x, y) & 0x00FFFFFF;
}

bool Scenario::SavePng(const std::string& path) const { return WritePng(Screen(), path); }

bool Scenario::CursorVisible() const { return driver_->CursorVisible(); }

POINT Scenario::Cursor() const {
    return {static_cast<int16_t>(driver_->CursorX()), static_cast<int16_t>(driver_->CursorY())};
}

LiveObjects Scenario::Live() const { return TaskRunning() ? platform::Live() : left_; }

const std::vector<std::string>& Scenario::SoundRequests() const { return driver_->SoundRequests(); }
const std::vector<std::string>& Scenario::HelpRequests() const { return driver_->HelpRequests(); }

void Scenario::FailMakeProcInstance(int afterSuccesses) { Faults().procInstanceSuccessesLeft = std::max(afterSuccesses, 0); }
void Scenario::FailRegisterWindowMessage() { Faults().failRegisterWindowMessage = true; }
void Scenario::FailSetTimer() { Faults().failSetTimer = true; }
void Scenario::FailRegisterClass() { Faults().failRegisterClass = true; }
void Scenario::FailCreateWindow() { Faults().failCreateWindow = true; }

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
