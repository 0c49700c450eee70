// DialogBox from start to end: what makes it fail, the first focus, the value EndDialog
// gives, the owner disabled while it runs, nested dialogs and the end of the session.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "user/WindowManager.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dlgtest;
using platform::testing::Scenario;

const std::vector<Item> kSimple = {
    {"static", 0xFFFF, u"&Name:", WS_GROUP, 4, 4, 30, 8},
    {"edit", 101, u"", WS_BORDER | WS_TABSTOP, 40, 4, 60, 12},
    {"button", IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 110, 4, 40, 14},
    {"button", IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 110, 22, 40, 14},
};

class DialogBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Templates().clear();
        testbody::Handle() = nullptr;
        Templates()[1] = Template(kSimple);
    }
};

struct FailureCase {
    const char* what;
    unsigned id;
    bool staleProc;
};

// Template 2 is cut short, template 3 names a class nobody registered, 9 does not exist;
// 4 to 6 have sizes that no window can take: one whose pixels would wrap the 16-bit
// coordinates (a surface of gigabytes once), a negative one, a control's that wraps.
const FailureCase kFailures[] = {
    {"missing template", 9, false},        {"cut-short template", 2, false},   {"unknown control class", 3, false},
    {"dialog size that wraps", 4, false},  {"negative dialog size", 5, false}, {"control size that wraps", 6, false},
    {"stale procedure instance", 1, true},
};

class DialogBoxFailure : public DialogBoxTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DialogBoxFailure, GivesMinusOneAndLeavesNothing) {
    const FailureCase& c = GetParam();
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> whole = Template(kSimple);
    Templates()[2] = std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() - 7);
    Templates()[3] = Template({{"nosuchclass", 5, u"", 0}});
    const uint32_t style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    Templates()[4] = Template(kSimple, style, u"Test", -32768, -32768);
    Templates()[5] = Template(kSimple, style, u"Test", -20, 100);
    Templates()[6] = Template({{"static", 5, u"", 0, 4, 4, 30000, 8}});
    Scenario s;
    int16_t result = 0;
    RunTaskWith(s, [&] {
        FARPROC proc = TestProcInstance();
        if (c.staleProc) FreeProcInstance(proc);
        result = DialogBox(testbody::kInstance, MAKEINTRESOURCE(c.id), 0, proc);
        if (!c.staleProc) FreeProcInstance(proc);
        EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(testbody::Log().empty()) << "the procedure was never called";
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogBoxFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return testname::Words(info.param.what);
                         });

class DialogBoxFirstFocus : public DialogBoxTest, public ::testing::WithParamInterface<bool> {};

// TRUE from WM_INITDIALOG puts the focus on the first tab stop; FALSE leaves the focus
// where the procedure put it.
TEST_P(DialogBoxFirstFocus, InitDialogResultChoosesIt) {
    const bool handOver = GetParam();
    Scenario s;
    testbody::Handle() = [handOver](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_INITDIALOG) return std::nullopt;
        EXPECT_EQ(wParam, GetDlgItem(hwnd, 101)) << "wParam is the first tab stop";
        if (handOver) return TRUE;
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        return FALSE;
    };
    int focus = -1;
    s.At(50, [&] { focus = FocusId(); });
    s.Key(60, VK_ESCAPE);
    RunTaskWith(s, [] { RunDialog(1); });
    EXPECT_EQ(focus, handOver ? 101 : IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogBoxFirstFocus, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "InitDialogTrue" : "InitDialogFalse";
});

TEST_F(DialogBoxTest, ReturnsTheEndDialogValueAndFreesTheOwner) {
    Scenario s;
    HWND owner = 0;
    int16_t result = 0;
    bool ownerEnabledDuring = true;
    s.At(50, [&] {
        ownerEnabledDuring = IsWindowEnabled(owner) != 0;
        EXPECT_EQ(GetActiveWindow(), Dialog());
        EXPECT_TRUE(IsWindowVisible(Dialog()));
        EndDialog(Dialog(), 42);
    });
    RunTaskWith(s, [&] {
        testbody::RegisterRecorder();
        owner = testbody::Popup(0, 0, 300, 200);
        result = RunDialog(1, owner);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
        EXPECT_EQ(Dialog(), 0) << "the dialog is destroyed";
        DestroyWindow(owner);
        UnregisterClass("Recorder", testbody::kInstance);
        EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
    });
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(result, 42);
}

TEST_F(DialogBoxTest, EndDialogDuringInitDialogNeverShowsTheDialog) {
    Scenario s;
    bool shown = false;
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_SHOWWINDOW) shown = true;
        if (message != WM_INITDIALOG) return std::nullopt;
        EndDialog(hwnd, 7);
        return TRUE;
    };
    int16_t result = 0;
    RunTaskWith(s, [&] { result = RunDialog(1); });
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(shown);
}

// The second dialog, owned by the first, comes up over it; the first is disabled until the
// second ends and then active again.
TEST_F(DialogBoxTest, NestedDialogs) {
    Templates()[2] = Template(kSimple, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, u"Inner");
    Scenario s;
    int16_t inner = 0;
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND && wParam == IDOK && hwnd == Dialog("Test")) {
            inner = RunDialog(2, hwnd);
            EXPECT_TRUE(IsWindowEnabled(hwnd));
            EXPECT_EQ(GetActiveWindow(), hwnd);
            return TRUE;
        }
        return std::nullopt;
    };
    s.Key(50, VK_RETURN);
    s.At(80, [] {
        HWND outer = Dialog("Test"), second = Dialog("Inner");
        ASSERT_NE(second, 0);
        EXPECT_FALSE(IsWindowEnabled(outer));
        EXPECT_EQ(GetActiveWindow(), second);
        const auto& order = platform::WindowManager::Get().TopLevels();
        EXPECT_LT(std::find(order.begin(), order.end(), second), std::find(order.begin(), order.end(), outer))
            << "the owned dialog is above its owner";
    });
    s.Key(100, VK_RETURN);  // ends the inner one
    s.Key(150, VK_ESCAPE);  // then the outer
    int16_t outer = 0;
    RunTaskWith(s, [&] {
        outer = RunDialog(1);
        EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
    });
    EXPECT_EQ(inner, IDOK);
    EXPECT_EQ(outer, IDCANCEL);
}

// A message box over a dialog gives the focus back to the control that had it, not to the
// first tab stop: Space on OK brings the box again.
TEST_F(DialogBoxTest, FocusReturnsAfterAMessageBox) {
    Scenario s;
    int boxes = 0;
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_COMMAND || wParam != IDOK) return std::nullopt;
        ++boxes;
        MessageBox(hwnd, "Note.", "Box", MB_OK);
        return TRUE;
    };
    s.Key(50, VK_TAB);  // the edit, then OK
    s.Key(60, VK_SPACE);
    s.Key(80, VK_RETURN);  // closes the box
    s.At(100, [] { EXPECT_EQ(FocusId(), IDOK); });
    s.Key(110, VK_SPACE);
    s.Key(130, VK_RETURN);
    s.Key(150, VK_ESCAPE);
    RunTaskWith(s, [] { RunDialog(1); });
    EXPECT_EQ(boxes, 2);
}

// An owned dialog of a topmost window joins the topmost band.
TEST_F(DialogBoxTest, DialogOfATopmostOwnerIsAboveIt) {
    Scenario s;
    HWND owner = 0;
    s.At(50, [&] {
        EXPECT_TRUE(platform::WindowManager::Get().InTopmostBand(Dialog()));
        EXPECT_EQ(platform::WindowManager::Get().TopLevels().front(), Dialog());
    });
    s.Key(60, VK_ESCAPE);
    RunTaskWith(s, [&] {
        testbody::RegisterRecorder();
        owner = testbody::Popup(0, 0, 1024, 768, WS_EX_TOPMOST);
        RunDialog(1, owner);
        DestroyWindow(owner);
    });
}

TEST_F(DialogBoxTest, SessionEndEndsTheLoop) {
    Scenario s;
    s.EndAt(200);
    int16_t result = -5;
    RunTaskWith(s, [&] {
        result = RunDialog(1);
        EXPECT_EQ(Dialog(), 0);
    });
    EXPECT_EQ(result, 0);
    EXPECT_LT(s.Now(), 1000u);
}

// Timers of other windows keep firing while the dialog runs.
TEST_F(DialogBoxTest, OtherWindowsKeepTheirTimers) {
    Scenario s;
    HWND owner = 0;
    s.Key(1000, VK_ESCAPE);
    RunTaskWith(s, [&] {
        testbody::RegisterRecorder();
        owner = testbody::Popup(0, 0, 300, 200);
        SetTimer(owner, 1, 100, nullptr);
        RunDialog(1, owner);
        KillTimer(owner, 1);
        int ticks = 0;
        for (UINT m : testbody::MessagesOf(owner)) ticks += m == WM_TIMER;
        EXPECT_GE(ticks, 8);
        DestroyWindow(owner);
    });
}

TEST_F(DialogBoxTest, FilterSeesEveryMessageFirstAndMayDiscardIt) {
    static std::vector<std::pair<int16_t, UINT>> seen;
    seen.clear();
    struct Filter {
        static LRESULT Proc(int16_t code, WPARAM, LPARAM lParam) {
            const MSG* msg = static_cast<const MSG*>(PtrFromLParam(lParam));
            seen.push_back({code, msg ? msg->message : 0});
            // Esc is swallowed: the dialog never hears of it.
            return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE ? 1 : 0;
        }
    };
    Scenario s;
    s.Key(50, VK_ESCAPE);
    s.Key(100, VK_RETURN);
    int16_t result = 0;
    RunTaskWith(s, [&] {
        FARPROC hook = MakeProcInstance(reinterpret_cast<FARPROC>(Filter::Proc), testbody::kInstance);
        SetWindowsHook(WH_MSGFILTER, hook);
        result = RunDialog(1);
        UnhookWindowsHook(WH_MSGFILTER, hook);
        FreeProcInstance(hook);
    });
    EXPECT_EQ(result, IDOK) << "Esc was discarded, Enter was not";
    bool sawEsc = false, sawEnter = false;
    for (auto [code, message] : seen) {
        EXPECT_EQ(code, MSGF_DIALOGBOX);
        sawEsc |= message == WM_KEYDOWN;
        sawEnter |= message == WM_KEYUP;
    }
    EXPECT_TRUE(sawEsc && sawEnter);
}

}  // namespace
