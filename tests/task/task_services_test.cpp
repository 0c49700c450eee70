// The task's services: each task starts from new ones. Two tasks run one after the other in
// one process; the first leaves something in every service, the second must see none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/headless/HeadlessDriver.h"
#include "gdi/DcTable.h"
#include "gdi/FontResolver.h"
#include "gdi/GdiObjects.h"
#include "kernel/Current.h"
#include "kernel/FarPointers.h"
#include "kernel/LiveObjects.h"
#include "kernel/Module.h"
#include "kernel/ProcInstances.h"
#include "support/RecordingTask.h"
#include "task.h"
#include "user/ButtonControl.h"
#include "user/ClassTable.h"
#include "user/DialogRecord.h"
#include "user/EditControl.h"
#include "user/HelpWindow.h"
#include "user/HookChain.h"
#include "user/IconTable.h"
#include "user/KeyState.h"
#include "user/StaticControl.h"
#include "user/SystemControls.h"
#include "user/SystemMenu.h"
#include "user/WindowManager.h"

namespace {

using namespace platform;

// Every probe pairs an action that leaves state in a service with a check that the state is gone,
// and both run inside tasks on headless drivers. A trial run leaves everything and looks at once,
// which shows whether a check passes while the state is still there. Then one task leaves
// everything and a fresh one runs the checks; a check that fails there names a service whose state
// outlived its task. Handles and results pass between the tasks and the test through the globals
// left, blind and seen, and the expectations on them are made after RunTask returns.
LRESULT FilterProc(int16_t, WPARAM, LPARAM) { return 0; }
UINT TickProc(HWND, UINT, UINT, DWORD) { return 0; }

// What the first task made, for the second to look for.
struct Left {
    HWND window = 0, button = 0;
    HDC dc = 0;
    HGDIOBJ pen = 0;
    HMENU systemMenu = 0;
    FARPROC proc = nullptr, filter = nullptr;
    LPARAM farPointer = 0;
    UINT message = 0, threadTimer = 0;
    // Weak, so that left itself does not keep the face alive: it expires once the last owner, such
    // as the font cache, lets go.
    std::weak_ptr<FontFace> face;
} left;

// A service, what the first task leaves in it, and whether the second finds it clean.
struct Probe {
    const char* service;
    std::function<void()> leave;
    std::function<bool()> clean;
};

const std::vector<Probe>& Probes() {
    // The order matters: the windows probe sets left.window, which later ones use for a device
    // context, focus, capture, a message, a menu and child controls, and the classes probe
    // registers the system controls before the button, edit and static are created. The first two
    // probes leave nothing themselves; the other probes and the task's named module give them
    // something to find. The list is built once and serves all the tasks, its functions reading
    // left when they are called.
    static const std::vector<Probe> probes = {
        {"live objects", [] {}, [] { return Live().Total() == 0; }},
        {"module", [] {}, [] { return CurrentModule().name.empty(); }},
        {"procedure instances",
         [] { left.proc = MakeProcInstance(reinterpret_cast<FARPROC>(TickProc), testbody::kInstance); },
         [] { return ProcInstances::Get().Find(left.proc) == nullptr; }},
        {"far pointers", [] { left.farPointer = FarPointers::Get().Map(&left); },
         [] { return FarPointers::Get().Resolve(left.farPointer) == nullptr; }},
        {"windows",
         [] {
             // The popup is a window of this class, so the class has to exist first.
             testbody::RegisterRecorder();
             left.window = testbody::Popup(10, 10, 200, 100);
         },
         [] { return WindowManager::Get().TopLevels().empty() && !IsWindow(left.window); }},
        {"classes", [] { RegisterSystemControls(); }, [] { return ClassTable::Get().Find("button", 0) == nullptr; }},
        {"gdi objects", [] { left.pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); },
         [] { return GdiObjects::Get().Find(left.pen) == nullptr; }},
        {"device contexts", [] { left.dc = GetDC(left.window); },
         [] { return DcTable::Get().Find(left.dc) == nullptr; }},
        {"font cache", [] { left.face = FontResolver::Shared().Resolve("Arial", 11); },
         [] { return left.face.expired(); }},
        {"activation", [] { SetFocus(left.window); }, [] { return GetActiveWindow() == 0 && GetFocus() == 0; }},
        {"key state", [] { KeyState::Get().Press(VK_CAPITAL); }, [] { return GetKeyState(VK_CAPITAL) == 0; }},
        {"cursor",
         [] {
             SetCapture(left.window);
             // The display count goes from 0 to -1. In a fresh task ShowCursor(TRUE) then counts
             // from 0 to 1; with the old count left over it would return 0.
             ShowCursor(FALSE);
         },
         [] { return GetCapture() == 0 && ShowCursor(TRUE) == 1; }},
        {"message queue", [] { PostMessage(left.window, WM_USER, 0, 0); },
         [] {
             MSG msg;
             return !PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
         }},
        {"timers",
         [] { left.threadTimer = SetTimer(0, 0, 100, MakeProcInstance(reinterpret_cast<FARPROC>(TickProc), 0)); },
         [] {
             // A timer without a window gets its number from the service: a new service gives the
             // first number again, one that still holds the first timer gives another. The
             // registered messages are told apart the same way, by asking for a second name.
             return SetTimer(0, 0, 100, MakeProcInstance(reinterpret_cast<FARPROC>(TickProc), 0)) == left.threadTimer;
         }},
        {"hooks",
         [] {
             // Kept in left because the check removes the hook by this pointer; a removal that
             // succeeds means the hook was still in the chain.
             left.filter = MakeProcInstance(reinterpret_cast<FARPROC>(FilterProc), testbody::kInstance);
             SetWindowsHook(WH_MSGFILTER, left.filter);
         },
         [] { return !HookChain::Get().Remove(left.filter); }},
        {"registered messages", [] { left.message = RegisterWindowMessage("First task's message"); },
         [] { return RegisterWindowMessage("Second task's message") == left.message; }},
        {"dialogs", [] { DialogTable::Get().Add(left.window); },
         [] { return DialogTable::Get().Find(left.window) == nullptr; }},
        {"icons", [] { LoadIcon(0, IDI_APPLICATION); },
         [] { return IconTable::Get().Cached(IconTable::SystemKey(32512)) == 0; }},
        {"system menus", [] { left.systemMenu = GetSystemMenu(left.window, FALSE); },
         [] { return SystemMenu::Get().Items(left.systemMenu) == nullptr; }},
        {"buttons",
         [] {
             left.button = CreateWindow("button", "Probe", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 5, 80, 20,
                                        left.window, 1, testbody::kInstance, nullptr);
             SendMessage(left.button, BM_SETCHECK, 1, 0);
         },
         [] { return Current<ButtonStates>::Get().empty(); }},
        {"edits",
         [] {
             CreateWindow("edit", "probe", WS_CHILD | WS_VISIBLE, 5, 30, 80, 20, left.window, 2, testbody::kInstance,
                          nullptr);
         },
         [] { return Current<EditStates>::Get().empty(); }},
        {"statics",
         [] {
             CreateWindow("static", "Probe", WS_CHILD | WS_VISIBLE, 5, 55, 80, 20, left.window, 3, testbody::kInstance,
                          nullptr);
         },
         [] { return Current<StaticStates>::Get().empty(); }},
        {"help window",
         [] {
             HelpWindow::Show(HelpTopic{1, "Probe", {"A paragraph."}});
         },
         [] { return Current<HelpWindowState>::Get().hwnd == 0; }},
    };
    return probes;
}

// The probes whose check holds in the task: unseen, while the task holds the state.
std::vector<std::string> Clean() {
    std::vector<std::string> clean;
    // Every check runs even after one fails, so a single run names all the services concerned.
    for (const Probe& probe : Probes())
        if (probe.clean()) clean.push_back(probe.service);
    return clean;
}

std::vector<std::string> blind, seen;

int16_t LeaveEverything(HINSTANCE, HINSTANCE, LPSTR, int16_t) {
    for (const Probe& probe : Probes()) probe.leave();
    return 0;
}

// The checks may change what they look at (a hook removed, a timer set): this task's
// state is not the one the next task looks for.
int16_t LeaveEverythingAndLook(HINSTANCE instance, HINSTANCE previous, LPSTR line, int16_t show) {
    LeaveEverything(instance, previous, line, show);
    // The state is still in place, so a check that holds here could not tell a leftover from a
    // fresh service.
    blind = Clean();
    return 0;
}

int16_t LookForTheFirst(HINSTANCE, HINSTANCE, LPSTR, int16_t) {
    std::vector<std::string> clean = Clean();
    // Turns the result round: a service missing from the clean list still shows something of the
    // first task.
    for (const Probe& probe : Probes())
        if (std::find(clean.begin(), clean.end(), probe.service) == clean.end()) seen.push_back(probe.service);
    return 0;
}

TEST(TaskServices, ASecondTaskSeesNothingOfTheFirst) {
    // The name gives the module probe something to find: the second task runs with an empty image,
    // so a name seen there must have stayed from before.
    const ModuleImage module = {nullptr, 0, "NAME FIRST\n"};
    HeadlessDriver looking, first, second;
    // This run fills left too, but the first task below overwrites all of it, so the second looks
    // for handles from a task whose state no check has changed.
    RunTask(looking, module, LeaveEverythingAndLook, "");
    EXPECT_TRUE(blind.empty()) << "checks that miss the state the task left: " << ::testing::PrintToString(blind);

    RunTask(first, module, LeaveEverything, "");
    RunTask(second, {}, LookForTheFirst, "");
    EXPECT_TRUE(seen.empty()) << "left over from the first task: " << ::testing::PrintToString(seen);
}

TEST(TaskServices, AServiceOutsideATaskOrASecondTaskInsideOneStops) {
    // A death test runs its statement in a child process, so the stop does not end this one, and
    // the child's error output must match the pattern.
    EXPECT_DEATH(WindowManager::Get(), "WindowManager.*used while no task runs");
    EXPECT_DEATH(
        {
            HeadlessDriver driver;
            RunTask(
                driver, {},
                [](HINSTANCE, HINSTANCE, LPSTR, int16_t) -> int16_t {
                    HeadlessDriver inner;
                    // The null entry must never be called: the process is expected to stop with
                    // the message before the inner task begins.
                    return static_cast<int16_t>(RunTask(inner, {}, nullptr, ""));
                },
                "");
        },
        "a task started while another runs");
}

}  // namespace
