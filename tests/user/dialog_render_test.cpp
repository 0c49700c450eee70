// What a dialog and a message box look like: the classic grey dialog with its frame,
// caption and system-menu box. The pictures are written next to the build for a look.
#include <gtest/gtest.h>

#include "gdi/FontObjects.h"
#include "gdi/FontResolver.h"
#include "user/WindowManager.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dlgtest;
using platform::testing::Scenario;

const std::vector<Item> kLook = {
    {"static", 0xFFFF, u"&Password:", WS_GROUP, 8, 10, 40, 8},
    {"edit", 101, u"secret", WS_BORDER | WS_TABSTOP | ES_PASSWORD, 50, 8, 80, 12},
    {"button", 102, u"&Remember me", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 28, 80, 12},
    {"button", IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 140, 8, 40, 14},
    {"button", IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 140, 26, 40, 14},
};

platform::testing::ScenarioOptions Small() {
    platform::testing::ScenarioOptions options;
    options.width = 640;
    options.height = 480;
    return options;
}

std::string PngPath(const char* name) { return std::string(RUVA_BINARY_DIR) + "/" + name; }

TEST(DialogLook, ActiveDialogIsGreyWithABlueCaption) {
    Templates().clear();
    testbody::Handle() = nullptr;
    Templates()[1] = Template(kLook, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, u"Look", 190, 50);
    Scenario s(Small());
    s.At(100, [&] {
        RECT r;
        GetWindowRect(Dialog("Look"), &r);
        EXPECT_EQ(s.ScreenPixel(r.left, r.top), 0x000000u) << "the outer line";
        EXPECT_EQ(s.ScreenPixel(r.left + 2, r.top + 40), 0x000080u)
            << "the band between the lines: the active caption's";
        EXPECT_EQ(s.ScreenPixel(r.left + 4, r.top + 40), 0x000000u) << "the inner line";
        EXPECT_EQ(s.ScreenPixel(r.right - 8, r.top + 7), 0x000080u) << "the active caption";
        EXPECT_EQ(s.ScreenPixel(r.left + 6, r.top + 6), 0xC0C0C0u) << "the system-menu box";
        EXPECT_EQ(s.ScreenPixel(r.left + 23, r.top + 12), 0x000000u) << "the line right of the box";
        EXPECT_EQ(s.ScreenPixel(r.left + 7, r.bottom - 7), 0xC0C0C0u) << "the grey client area";
        EXPECT_TRUE(s.SavePng(PngPath("dialog_look.png")));
        EndDialog(Dialog("Look"), 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

// The widths of the runs of black pixels along one row of the screen, left to right.
std::vector<int> BlackRuns(const Scenario& s, int y, int left, int right) {
    std::vector<int> runs;
    int run = 0;
    for (int x = left; x <= right; ++x) {
        if (x < right && s.ScreenPixel(x, y) == 0) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The black pixels of the screen inside a rectangle.
int Ink(const Scenario& s, const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += s.ScreenPixel(x, y) == 0;
    return n;
}

// Draws text on the desktop at (0, 400) in the template's face at its normal weight, and
// gives the rectangle it took.
RECT DrawRegular(const char* text) {
    HDC dc = GetDC(0);
    RECT area{0, 400, 200, 430};
    FillRect(dc, &area, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HFONT font = platform::CreateFontObject("MS Sans Serif", 8, platform::kFontWeightNormal);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, -1, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(0, dc);
    return area;
}

// The dialog manager makes a template's font bold: the stems of "l" are two pixels wide
// where the regular face draws one, and a label has more ink than in the regular face.
TEST(DialogLook, TemplateTextIsBold) {
    Templates().clear();
    testbody::Handle() = nullptr;
    Templates()[1] = Template(
        {{"static", 0xFFFF, u"l l l", WS_GROUP, 8, 4, 40, 8}, {"static", 0xFFFF, u"Password:", WS_GROUP, 8, 20, 40, 8}},
        WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, u"Look", 120, 40);
    Scenario s(Small());
    s.At(100, [&] {
        std::vector<HWND> labels;
        for (HWND child : platform::WindowManager::Get().Find(Dialog("Look"))->children) labels.push_back(child);
        ASSERT_EQ(labels.size(), 2u);
        RECT stems, word;
        GetWindowRect(labels[0], &stems);
        GetWindowRect(labels[1], &word);
        const int row = stems.top + 5;  // through the stems, above the x-height's top
        EXPECT_EQ(BlackRuns(s, row, stems.left, stems.right), (std::vector<int>{2, 2, 2})) << "bold stems";
        const int shown = Ink(s, word);

        const RECT regular = DrawRegular("l l l");
        EXPECT_EQ(BlackRuns(s, regular.top + 5, regular.left, regular.right), (std::vector<int>{1, 1, 1}))
            << "the regular face's stems";
        const int regularInk = Ink(s, DrawRegular("Password:"));
        EXPECT_GT(shown, regularInk * 5 / 4) << "a bold label has a quarter more ink at least";
        EXPECT_TRUE(s.SavePng(PngPath("dialog_bold.png")));
        EndDialog(Dialog("Look"), 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

// Controls that come after a group box in the template lie under it, yet show and take the
// mouse: the group box is transparent.
TEST(DialogLook, ControlsInsideAGroupBoxShowAndTakeClicks) {
    Templates().clear();
    testbody::Handle() = nullptr;
    Templates()[1] = Template({{"button", 0xFFFF, u"Size", BS_GROUPBOX, 4, 4, 100, 60},
                               {"edit", 103, u"", WS_BORDER | WS_TABSTOP, 20, 20, 40, 12}},
                              WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, u"Look", 120, 80);
    Scenario s(Small());
    s.At(100, [&] {
        HWND edit = GetDlgItem(Dialog("Look"), 103);
        RECT r;
        GetWindowRect(edit, &r);
        EXPECT_EQ(s.ScreenPixel(r.left + 5, r.top + 5), 0xFFFFFFu) << "the edit's white shows";
        EXPECT_EQ(platform::WindowManager::Get().WindowFromPoint(r.left + 5, r.top + 5), edit);
        EndDialog(Dialog("Look"), 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

TEST(DialogLook, MessageBoxAndMenu) {
    Scenario s(Small());
    s.At(100, [&] {
        HWND box = FindWindow("#32770", "Ruvadidav");
        ASSERT_NE(box, 0);
        EXPECT_TRUE(s.SavePng(PngPath("messagebox_look.png")));
    });
    s.KeyDown(110, VK_MENU);
    s.Key(111, VK_SPACE);
    s.KeyUp(113, VK_MENU);
    s.At(130, [&] { EXPECT_TRUE(s.SavePng(PngPath("menu_look.png"))); });
    s.Key(140, VK_ESCAPE);
    s.Key(150, VK_RETURN);
    testbody::RunBody(s, [] {
        MessageBox(
            0, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.",
            "Ruvadidav", MB_OK | MB_ICONSTOP);
    });
}

}  // namespace

namespace {

using namespace dlgtest;
using platform::testing::Scenario;

// While a message box of the dialog is active, the dialog's caption and frame band take the
// inactive caption's white, and the navy again after.
TEST(DialogLook, CaptionAndBandInactiveWhileABoxIsActive) {
    Templates().clear();
    Templates()[1] = Template({{"button", IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 14}},
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, u"Look", 190, 50);
    testbody::Handle() = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_USER) {
            MessageBox(hwnd, "Over it.", "Box", MB_OK);
            return TRUE;
        }
        (void)wParam;
        return std::nullopt;
    };
    Scenario s;
    uint32_t captionWhileBox = 0, bandWhileBox = 0, captionAfter = 0, bandAfter = 0, boxCaption = 0, boxBand = 0;
    auto captionOf = [&](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return s.ScreenPixel(r.right - 8, r.top + 7);
    };
    auto bandOf = [&](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return s.ScreenPixel(r.left + 2, r.bottom - 10);
    };
    s.At(100, [] { PostMessage(Dialog("Look"), WM_USER, 0, 0); });
    s.At(150, [&] {
        captionWhileBox = captionOf(Dialog("Look"));
        bandWhileBox = bandOf(Dialog("Look"));
        boxCaption = captionOf(FindWindow("#32770", "Box"));
        boxBand = bandOf(FindWindow("#32770", "Box"));
    });
    s.Key(200, VK_RETURN);
    s.At(250, [&] {
        captionAfter = captionOf(Dialog("Look"));
        bandAfter = bandOf(Dialog("Look"));
    });
    s.Key(300, VK_ESCAPE);
    RunTaskWith(s, [] { RunDialog(1); });
    EXPECT_EQ(captionWhileBox, 0xFFFFFFu);
    EXPECT_EQ(bandWhileBox, 0xFFFFFFu);
    EXPECT_EQ(boxCaption, 0x000080u);
    EXPECT_EQ(boxBand, 0x000080u);
    EXPECT_EQ(captionAfter, 0x000080u);
    EXPECT_EQ(bandAfter, 0x000080u);
}

}  // namespace
