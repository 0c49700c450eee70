// How an edit looks: the password mask, the white field and its border, the caret.
#include <gtest/gtest.h>

#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

namespace {

// The pixels of a window's rectangle, row by row.
std::vector<uint32_t> PixelsOf(const Scenario& s, HWND hwnd) {
    // The rectangle is in screen coordinates and its right and bottom edges are exclusive, so an
    // 80 x 20 control gives 1600 values and its pixel (x, y) is at index y * 80 + x. The position
    // on the screen is not kept, which lets fields of equal size at different places be compared
    // directly. Call it while the scenario runs and the window still exists.
    RECT r;
    GetWindowRect(hwnd, &r);
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(s.ScreenPixel(x, y));
    return out;
}

}  // namespace

TEST(EditLook, PasswordFieldShowsOneStarPerCharacterAndKeepsTheText) {
    Scenario s;
    HWND password = 0, stars = 0, plain = 0, unmasked = 0;
    std::vector<uint32_t> p, st, pl, un;
    std::string kept;
    s.At(100, [&] {
        p = PixelsOf(s, password);
        st = PixelsOf(s, stars);
        pl = PixelsOf(s, plain);
        un = PixelsOf(s, unmasked);
        kept = TextOf(password);
    });
    s.EndAt(200);
    testbody::RunBody(s, [&] {
        // The four fields have the same size and border, so their pictures can differ only in what
        // is drawn inside. None is given the focus, which keeps a caret out of the comparison.
        HWND host = MakeHost();
        password = MakeControl(host, "edit", "", WS_BORDER | ES_PASSWORD, 10, 10, 80, 20, 1);
        stars = MakeControl(host, "edit", "***", WS_BORDER, 10, 40, 80, 20, 2);
        plain = MakeControl(host, "edit", "WiW", WS_BORDER, 10, 70, 80, 20, 3);
        unmasked = MakeControl(host, "edit", "", WS_BORDER | ES_PASSWORD, 10, 100, 80, 20, 4);
        EXPECT_EQ(SendMessage(password, EM_GETPASSWORDCHAR, 0, 0), '*');
        for (HWND e : {password, unmasked}) {
            SendMessage(e, WM_CHAR, 'W', 1);
            SendMessage(e, WM_CHAR, 'i', 1);
            SendMessage(e, WM_CHAR, 'W', 1);
        }
        // Zero takes the mask away after the text was typed under it. The field must then look
        // like the plain one, which shows that the mask affects the drawing and not the stored
        // characters.
        SendMessage(unmasked, EM_SETPASSWORDCHAR, 0, 0);
        Loop();
    });
    EXPECT_EQ(kept, "WiW");
    EXPECT_EQ(p, st) << "the password field looks like a field holding three stars";
    EXPECT_NE(p, pl);
    EXPECT_EQ(un, pl) << "no mask character: the text shows";
}

TEST(EditLook, FocusedFieldShowsACaretAfterTheText) {
    Scenario s;
    HWND edit = 0;
    std::vector<uint32_t> focused, unfocused;
    s.At(100, [&] { focused = PixelsOf(s, edit); });
    // Taking the focus away between the two pictures makes the caret the only thing expected to
    // differ, as the field stays empty throughout.
    s.At(150, [&] { SetFocus(0); });
    s.At(250, [&] { unfocused = PixelsOf(s, edit); });
    s.EndAt(300);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        edit = MakeControl(host, "edit", "", WS_BORDER, 10, 10, 80, 20, 1);
        SetFocus(edit);
        Loop();
    });
    // Stops the test before the indexing below if the picture was not taken or has another size.
    ASSERT_EQ(focused.size(), 80u * 20u);
    // An empty field: the border, white inside, and with the focus one dark column.
    EXPECT_EQ(focused[0], 0x000000u) << "border";
    EXPECT_EQ(unfocused[10 * 80 + 40], 0xFFFFFFu) << "white field";
    int caretPixels = 0;
    // Column 3 lies just inside the left border, where the caret of an empty field stands. Rows 0
    // and 19 are the border and are left out, so 18 rows are looked at and more than 8 of them
    // must be black.
    for (int y = 1; y < 19; ++y) caretPixels += focused[y * 80 + 3] == 0x000000u;
    EXPECT_GT(caretPixels, 8) << "a vertical caret at the start of the text";
    for (int y = 1; y < 19; ++y) EXPECT_EQ(unfocused[y * 80 + 3], 0xFFFFFFu) << "no caret without the focus";
}

TEST(EditLook, ScrollingFieldFollowsTheCaretAndComesBackOnHome) {
    Scenario s;
    HWND scrolling = 0, reference = 0;
    std::vector<uint32_t> atEnd, atHome, fresh;
    s.At(100, [&] {
        SendMessage(scrolling, WM_KEYDOWN, VK_END, 0);
        UpdateWindow(scrolling);
    });
    // The focus is dropped before each picture, because a caret in the scrolling field would make
    // it differ from the reference even when the texts are drawn alike.
    s.At(150, [&] { SetFocus(0); });
    s.At(200, [&] { atEnd = PixelsOf(s, scrolling); });
    s.At(250, [&] {
        // The focus comes back only for the Home key and is dropped again before the next picture.
        SetFocus(scrolling);
        SendMessage(scrolling, WM_KEYDOWN, VK_HOME, 0);
    });
    s.At(300, [&] { SetFocus(0); });
    s.At(350, [&] {
        atHome = PixelsOf(s, scrolling);
        fresh = PixelsOf(s, reference);
    });
    s.EndAt(400);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        scrolling = MakeControl(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 80, 20, 1);
        reference = MakeControl(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 10, 40, 80, 20, 2);
        const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
        // The reference gets the same 36 characters in one call and never has the focus or a key,
        // so it goes on showing the start of the text. It is the picture the scrolling field must
        // return to.
        SetWindowText(reference, text.c_str());
        SetFocus(scrolling);
        for (char c : text) SendMessage(scrolling, WM_CHAR, static_cast<uint8_t>(c), 1);
        // A text far longer than 16-bit coordinates reach, drawn with its end in view.
        HWND huge = MakeControl(host, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 10, 70, 80, 20, 3);
        SetWindowText(huge, std::string(100000, 'W').c_str());
        SetFocus(huge);
        SendMessage(huge, WM_KEYDOWN, VK_END, 0);
        UpdateWindow(huge);
        SetFocus(scrolling);
        Loop();
    });
    // Two pictures that were never taken would compare equal, so the reference has to hold pixels
    // before the comparisons mean anything.
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(atEnd, fresh) << "scrolled to show the end";
    EXPECT_EQ(atHome, fresh) << "back at the start";
}
