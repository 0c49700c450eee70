// The control placed by a dialog template under its class name, as a saver's
// configuration dialog would place it: the dialog manager makes it, and its notifications
// reach the dialog procedure.
#include <gtest/gtest.h>

#include "kernel/res_builder.h"
#include "spin_host.h"

namespace {

using namespace spin_test;

constexpr unsigned kDialogId = 300;
constexpr int16_t kEditId = 101, kArrowId = 201;
// The test finds the dialog by this title, so it must match the caption written into the template.
const char kCaption[] = "Spin template";

// Appends one control in the layout of a 32-bit dialog template. Each entry must start on a 4-byte
// boundary, hence the alignment first. The class comes ready encoded, as an ordinal or as a name,
// and the closing zero means no creation data.
void Item(Bytes& b, uint32_t style, unsigned x, unsigned y, unsigned cx, unsigned cy, unsigned id, const Bytes& cls,
          const std::u16string& title) {
    b.align4();
    b.u32(WS_CHILD | WS_VISIBLE | style).u32(0).u16(x).u16(y).u16(cx).u16(cy).u16(id);
    b.append(cls.data).text(title).u16(0);
}

// A dialog with an edit field, a "cpArrow" beside it and an OK button.
std::vector<uint8_t> Module(uint32_t arrowStyle = 0) {
    Bytes d;
    // The 3 is the number of controls and must equal the number of Item calls below, or the dialog
    // manager would misread the template.
    d.u32(WS_POPUP | WS_CAPTION | DS_SETFONT).u32(0).u16(3).u16(20).u16(20).u16(90).u16(50);
    // The two zeros mean no menu and the standard dialog class. The point size and face name
    // belong here only because DS_SETFONT is set.
    d.u16(0).u16(0).text(u"Spin template").u16(8).text(u"MS Sans Serif");
    Bytes edit, arrow, button;
    edit.ordinal(0x81);
    arrow.text(u"cpArrow");
    button.ordinal(0x80);
    Item(d, WS_BORDER, 10, 10, 30, 12, kEditId, edit, u"");
    Item(d, arrowStyle, 42, 10, 8, 12, kArrowId, arrow, u"");
    Item(d, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 30, 40, 14, IDOK, button, u"OK");
    return ResFile().Add(5, kDialogId, d.data).bytes();
}

// The dialog procedure keeps the number here between messages. It outlasts the dialog, so a test
// that changes it without bringing it back to 5 would affect a later one.
int16_t value = 5;
// The maximum stands before the minimum, so the range is 0 to 9, with line steps of 1 and page
// steps of 3.
SpinScrollRecord bounds{1, -1, 3, -3, 9, 0, 0, 0, 0};

BOOL TemplateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemInt(dialog, kEditId, static_cast<UINT>(value), TRUE);
            // Done before the dialog is shown, so the mouse script later measures the widened
            // control.
            MakeArrowWidthOdd(GetDlgItem(dialog, kArrowId));
            return TRUE;
        case WM_VSCROLL:
            // The dialog itself is the parent here, so it must log the message for Notes() to find
            // it.
            testbody::Record(dialog, message, wParam, lParam);
            // The end notification passes through here too and leaves a value within the bounds as
            // it was.
            value = ApplySpinScroll(wParam, value, &bounds);
            SetDlgItemInt(dialog, kEditId, static_cast<UINT>(value), TRUE);
            return TRUE;
        case WM_COMMAND:
            // The edit field also sends WM_COMMAND when its text is set, so only the OK button's
            // id may close the dialog.
            if (wParam == IDOK) EndDialog(dialog, value);
            return TRUE;
    }
    return FALSE;
}

TEST(SpinTemplate, ADialogTemplateNamesTheClassAndTheDialogHearsIt) {
    Scenario s;
    std::vector<uint8_t> resources = Module();
    HWND arrow = 0;
    RECT rect{};
    char shown[8] = "";
    // The input is scheduled from inside the running dialog because the arrow's place on the
    // screen is known only then. A failed ASSERT leaves just this callback, and the run still ends
    // at 2000.
    s.At(50, [&] {
        HWND dialog = FindWindow(nullptr, kCaption);
        ASSERT_NE(dialog, 0);
        arrow = GetDlgItem(dialog, kArrowId);
        ASSERT_NE(arrow, 0);
        GetWindowRect(arrow, &rect);
        int x = (rect.left + rect.right) / 2, upper = rect.top + 2, lower = rect.bottom - 2;
        // Two clicks up, one held on the lower arrow past its first repeat, then OK.
        s.MoveTo(90, x, upper);
        s.Click(100, Button::Left);
        s.Click(150, Button::Left);
        s.MoveTo(190, x, lower);
        // The hold gives a step at 200 and one at 400, and the release at 450 comes just before
        // the tick at 455. The value goes 5, 6, 7 with the clicks, then 6 and 5 again.
        s.ButtonDown(200, Button::Left);
        s.ButtonUp(450, Button::Left);
        // The text must be read while the dialog is still open, before Return presses the default
        // button at 550.
        s.At(500, [dialog, &shown] { GetDlgItemText(dialog, kEditId, shown, sizeof shown); });
        s.Key(550, VK_RETURN);
    });
    s.EndAt(2000);
    int16_t result = -1;
    int code = s.Run(
        [](HINSTANCE instance, HINSTANCE, LPSTR, int16_t) -> int16_t {
            // The class must exist before the dialog is created, since the template asks for it by
            // name.
            RegisterClasses();
            FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TemplateDialogProc), instance);
            int16_t r = DialogBox(instance, MAKEINTRESOURCE(kDialogId), 0, proc);
            FreeProcInstance(proc);
            return r;
        },
        platform::ModuleImage{resources.data(), resources.size(), "NAME SPINTEST\nDESCRIPTION 'Spin template'\n"}, "");
    result = static_cast<int16_t>(code);
    EXPECT_EQ(rect.right - rect.left, 13) << "8 dialog units are 12 pixels, made odd";
    std::vector<std::pair<uint32_t, WORD>> got;
    for (const Note& n : Notes()) {
        got.emplace_back(n.ms, n.code);
        EXPECT_EQ(n.id, kArrowId);
        EXPECT_EQ(n.control, arrow);
    }
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, WORD>>{{100, SB_LINEUP},
                                                           {101, SB_ENDSCROLL},
                                                           {150, SB_LINEUP},
                                                           {151, SB_ENDSCROLL},
                                                           {200, SB_LINEDOWN},
                                                           {400, SB_LINEDOWN},
                                                           {450, SB_ENDSCROLL}}));
    EXPECT_STREQ(shown, "5");
    EXPECT_EQ(result, 5);
    EXPECT_EQ(s.Live().Describe(), "");
}

// The pixels of the ring just inside a window rectangle that are black: all of them when
// its border shows.
int BlackRingPixels(const Scenario& s, const RECT& r) {
    int black = 0;
    for (int x = r.left; x < r.right; ++x)
        black += (s.ScreenPixel(x, r.top) == 0) + (s.ScreenPixel(x, r.bottom - 1) == 0);
    // Starts one row in and stops one short, because the loop above has already counted the four
    // corners.
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        black += (s.ScreenPixel(r.left, y) == 0) + (s.ScreenPixel(r.right - 1, y) == 0);
    return black;
}

// A bordered control's frame lies under the dialog's paint: it shows once the dialog has
// painted, and again after the dialog repaints all of itself or just the part under it.
TEST(SpinTemplate, ABorderedControlShowsItsFrameAfterTheDialogRepaints) {
    Scenario s;
    std::vector<uint8_t> resources = Module(WS_BORDER);
    RECT rect{};
    int ring = 0;
    std::vector<int> seen;
    HWND dialog = 0;
    auto look = [&] {
        GetWindowRect(GetDlgItem(dialog, kArrowId), &rect);
        // The four corners belong to both a row and a column, hence the 4 taken off: a rectangle
        // of 13 by 20 has 26 + 40 - 4 = 62 ring pixels.
        ring = 2 * (rect.right - rect.left) + 2 * (rect.bottom - rect.top) - 4;
        seen.push_back(BlackRingPixels(s, rect));
    };
    s.At(50, [&] {
        dialog = FindWindow(nullptr, kCaption);
        ASSERT_NE(dialog, 0);
        look();
        // The repaint follows once this callback returns, and the look at 100 sees its result.
        InvalidateRect(dialog, nullptr, TRUE);
    });
    s.At(100, [&] {
        look();
        // Only the arrow's left column, in the dialog's client coordinates.
        POINT corner{rect.left, rect.top};
        ScreenToClient(dialog, &corner);
        // One column wide and five rows high, this covers only part of the frame, so the dialog
        // repaints under the control without repainting everything.
        RECT under{corner.x, corner.y, static_cast<int16_t>(corner.x + 1), static_cast<int16_t>(corner.y + 5)};
        InvalidateRect(dialog, &under, TRUE);
    });
    s.At(150, look);
    s.Key(200, VK_RETURN);
    s.EndAt(1000);
    s.Run(
        [](HINSTANCE instance, HINSTANCE, LPSTR, int16_t) -> int16_t {
            RegisterClasses();
            FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TemplateDialogProc), instance);
            int16_t r = DialogBox(instance, MAKEINTRESOURCE(kDialogId), 0, proc);
            FreeProcInstance(proc);
            return r;
        },
        platform::ModuleImage{resources.data(), resources.size(), "NAME SPINTEST\nDESCRIPTION 'Spin template'\n"}, "");
    // Stops here if a look was missed, since the checks below index all three entries.
    ASSERT_EQ(seen.size(), 3u);
    // Keeps the comparisons below from passing when nothing was measured.
    EXPECT_GT(ring, 0);
    EXPECT_EQ(seen[0], ring) << "after the dialog's first paint";
    EXPECT_EQ(seen[1], ring) << "after the whole dialog repainted";
    EXPECT_EQ(seen[2], ring) << "after the part under the frame repainted";
}

}  // namespace
