// Message boxes: the keys that close them and what they return, the owner, the filter code
// of their loop, their place and icon.
#include <gtest/gtest.h>

#include "user/MessageBoxLayout.h"
#include "user/SystemIcons.h"
#include "user/dialog_fixture.h"

namespace {

using platform::testing::Scenario;

// Runs message boxes inside scripted scenarios: keys and checks are queued by time on a Scenario,
// and the blocking MessageBox call meets them once testbody::RunBody starts the body. Checks that
// need the box on the screen sit in At callbacks, which find it through Box by dialog class and
// title, so the tests all pass the same caption. Checks on the result and on what is left behind
// come after the call returns.
HWND Box() { return FindWindow("#32770", "Caption"); }

TEST(MessageBox, KeysThatCloseItAndWhatItReturns) {
    struct Case {
        const char* what;
        UINT type;
        std::vector<uint16_t> keys;
        int16_t result;
    };
    // The two Tab rows show that the focused button wins over the default one: after Tab, Enter
    // gives IDCANCEL, while without Tab it gives IDOK.
    const Case cases[] = {
        {"Enter in OK/Cancel", MB_OKCANCEL, {VK_RETURN}, IDOK},
        {"Esc in OK/Cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {"Tab to Cancel, Space", MB_OKCANCEL, {VK_TAB, VK_SPACE}, IDCANCEL},
        {"Tab to Cancel, Enter", MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
        {"Enter in OK", MB_OK, {VK_RETURN}, IDOK},
        {"Esc in OK is OK", MB_OK | MB_ICONSTOP, {VK_ESCAPE}, IDOK},
        {"Space in OK", MB_OK | MB_ICONINFORMATION, {VK_SPACE}, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        uint32_t t = 100;
        // The first key falls at 110 and the next at 120, so t ends as the time of the last key; a
        // two-key row must be over before 170.
        for (uint16_t vk : c.keys) s.Key(t += 10, vk);
        int16_t result = 0;
        testbody::RunBody(s, [&] {
            result = MessageBox(0, "Some text.", "Caption", c.type);
            EXPECT_EQ(Box(), 0);
            EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_LT(s.Now(), t + 50u) << "closed by the keys";
    }
}

TEST(MessageBox, OwnerDisabledFilterCodeOneAndF1DoesNothing) {
    // A member function of a local class cannot reach the test's automatic variables, so the list
    // is static; it is cleared because static storage survives a repeated run.
    static std::vector<int16_t> codes;
    codes.clear();
    struct Filter {
        static LRESULT Proc(int16_t code, WPARAM, LPARAM) {
            codes.push_back(code);
            return 0;
        }
    };
    Scenario s;
    HWND owner = 0;
    s.Key(100, VK_F1);
    // Time 150 lies after F1 and before the Enter at 200. The owner is captured by reference
    // because the body creates it only later.
    s.At(150, [&] {
        EXPECT_NE(Box(), 0) << "F1 left the box alone";
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), Box());
        RECT r;
        GetWindowRect(Box(), &r);
        // 512 and 384 are the centre of a 1024 by 768 screen; the tolerance of 1 covers halving an
        // odd sum.
        EXPECT_NEAR((r.left + r.right) / 2, 512, 1) << "centred on the screen";
        EXPECT_NEAR((r.top + r.bottom) / 2, 384, 1);
        HWND icon = GetDlgItem(Box(), platform::MessageBoxLayout::kIconId);
        EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), platform::SystemIcon(32515));
    });
    s.Key(200, VK_RETURN);
    int16_t result = 0;
    testbody::RunBody(s, [&] {
        testbody::RegisterRecorder();
        owner = testbody::Popup(0, 0, 200, 100);
        FARPROC hook = MakeProcInstance(reinterpret_cast<FARPROC>(Filter::Proc), testbody::kInstance);
        // The filter returns 0, which lets the box handle the message itself. The hook must be
        // removed before its instance thunk is freed.
        SetWindowsHook(WH_MSGFILTER, hook);
        result = MessageBox(owner, "Careful.", "Caption", MB_OK | MB_ICONEXCLAMATION);
        UnhookWindowsHook(WH_MSGFILTER, hook);
        FreeProcInstance(hook);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
        DestroyWindow(owner);
    });
    EXPECT_EQ(result, IDOK);
    // The loop below would pass on an empty list, so the filter must first be shown to have run.
    ASSERT_FALSE(codes.empty());
    for (int16_t code : codes) EXPECT_EQ(code, MSGF_MESSAGEBOX);
}

// A long text wraps: the box stays within the screen and grows downwards.
TEST(MessageBox, LongTextWrapsWithinTheScreen) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "word ";
    Scenario s;
    s.At(100, [] {
        RECT r;
        GetWindowRect(Box(), &r);
        // The bound works out as 640 + 20 = 660 pixels, for a text of 300 characters.
        EXPECT_LE(r.right - r.left, 1024 * 5 / 8 + 20);
        EXPECT_GT(r.bottom - r.top, 100) << "several lines";
        EXPECT_GE(r.left, 0);
    });
    s.Key(120, VK_RETURN);
    testbody::RunBody(s, [&] { MessageBox(0, text.c_str(), "Caption", MB_OK); });
}

// Two monitors side by side: a box lies whole on the one holding the pointer, its text
// wrapped within that monitor's width, not the whole screen's.
TEST(MessageBox, OnTwoMonitorsItLiesWholeOnThePointersOne) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "word ";
    for (const char* shortOrLong : {"Careful.", text.c_str()}) {
        SCOPED_TRACE(shortOrLong);
        platform::testing::ScenarioOptions options;
        options.width = 1600;
        options.height = 600;
        options.monitors = {{0, 0, 800, 600}, {800, 0, 1600, 600}};
        // The pointer is on the right monitor, whose centre is 1200; the centre of the whole
        // screen, 800, would put the box across the join.
        options.cursorX = 1500;
        options.cursorY = 10;
        Scenario s(options);
        s.At(100, [] {
            RECT r;
            GetWindowRect(Box(), &r);
            EXPECT_GE(r.left, 800);
            EXPECT_LE(r.right, 1600);
            EXPECT_NEAR((r.left + r.right) / 2, 1200, 1) << "centred on it";
        });
        s.Key(120, VK_RETURN);
        testbody::RunBody(s, [&] { MessageBox(0, shortOrLong, "Caption", MB_OK); });
    }
}

}  // namespace
