// Every control in each of its states, drawn on a grey host and saved as a picture for a
// person to look at; the checks pin down the classic colours at known places.
#include <gtest/gtest.h>

#include "gdi/FontObjects.h"
#include "user/WindowManager.h"
#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

// Builds a host full of controls, saves three pictures of it under different focus and samples
// five pixels, which are compared after the task has ended. The actions are scripted before any
// window exists, so the handles and colours are outer locals captured by reference: the body fills
// in the handles, and the timed actions read them later. The first picture and the pixels belong
// together at 300 ms; the later steps only move the focus.
TEST(ControlGallery, ClassicGreyLookOfEachControlAndState) {
    Scenario s;
    HWND ok = 0, cancel = 0, check = 0, editFocused = 0;
    // The low word is the start and the high word the end, so 2 to 5 selects "lec" in "selected".
    s.At(50, [&] { SendMessage(editFocused, EM_SETSEL, 0, MAKELONG(2, 5)); });
    uint32_t face = 0, defaultOutline = 0, highlight = 0, shadow = 0, editInside = 0;
    s.At(300, [&] {
        EXPECT_TRUE(s.SavePng(RUVA_BINARY_DIR "/control_gallery.png"));
        RECT r;
        GetWindowRect(ok, &r);
        // Five pixels in from the corner is past the outline and the bevel, yet short of the
        // centred caption.
        face = s.ScreenPixel(r.left + 5, r.top + 5);
        // The same offset, one pixel in at half height, is read on the plain button below: black
        // ring here, white highlight there.
        defaultOutline = s.ScreenPixel(r.left + 1, (r.top + r.bottom) / 2);
        GetWindowRect(cancel, &r);
        highlight = s.ScreenPixel(r.left + 1, (r.top + r.bottom) / 2);
        // The right edge of a window rectangle is exclusive, so right - 1 is the last column and
        // right - 2 the one inside it.
        shadow = s.ScreenPixel(r.right - 2, (r.top + r.bottom) / 2);
        GetWindowRect(editFocused, &r);
        // Near the right end, away from the text and its selection.
        editInside = s.ScreenPixel(r.right - 3, r.top + 3);
    });
    // Then with the focus on the check box and on the default button: their focus frames.
    s.At(320, [&] { SetFocus(check); });
    // Taken 20 ms after the focus moves, so that the task can repaint in between.
    s.At(340, [&] { EXPECT_TRUE(s.SavePng(RUVA_BINARY_DIR "/control_gallery_check_focus.png")); });
    s.At(360, [&] { SetFocus(ok); });
    s.At(380, [&] { EXPECT_TRUE(s.SavePng(RUVA_BINARY_DIR "/control_gallery_button_focus.png")); });
    s.EndAt(400);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        int16_t y = 10;
        ok = MakeControl(host, "button", "OK", BS_DEFPUSHBUTTON, 10, y, 60, 23, 1);
        cancel = MakeControl(host, "button", "&Cancel", BS_PUSHBUTTON, 80, y, 60, 23, 2);
        HWND pushed = MakeControl(host, "button", "Pushed", BS_PUSHBUTTON, 150, y, 60, 23, 3);
        // Gives the pushed look without a mouse press and without a click.
        SendMessage(pushed, BM_SETSTATE, 1, 0);
        HWND off = MakeControl(host, "button", "&Help", BS_PUSHBUTTON, 220, y, 60, 23, 4);
        EnableWindow(off, FALSE);
        y = 45;
        check = MakeControl(host, "button", "Clear screen on start&up?", BS_AUTOCHECKBOX, 10, y, 170, 18, 5);
        SendMessage(check, BM_SETCHECK, 1, 0);
        HWND unchecked = MakeControl(host, "button", "&Password Protected", BS_AUTOCHECKBOX, 190, y, 150, 18, 6);
        EnableWindow(unchecked, FALSE);
        MakeControl(host, "static", "&Old Password:", SS_LEFT, 20, 90, 80, 16, 8);
        HWND grey = MakeControl(host, "static", "&New Password:", SS_LEFT, 20, 108, 80, 16, 9);
        EnableWindow(grey, FALSE);
        editFocused = MakeControl(host, "edit", "selected", WS_BORDER, 100, 88, 80, 18, 10);
        HWND password = MakeControl(host, "edit", "secret", WS_BORDER | ES_PASSWORD, 100, 108, 80, 18, 11);
        EnableWindow(password, FALSE);
        MakeControl(host, "static",
                    "This screen saver is password protected.  You must type in the screen saver password.", SS_LEFT,
                    200, 70, 150, 50, 12);
        HWND icon = MakeControl(host, "static", "", SS_ICON, 200, 130, 32, 32, 13);
        // The control starts with an empty text and gets its picture here; instance 0 makes
        // LoadIcon take a predefined system icon.
        SendMessage(icon, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
        HWND hand = MakeControl(host, "static", "", SS_ICON, 240, 130, 32, 32, 14);
        SendMessage(hand, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
        HWND info = MakeControl(host, "static", "", SS_ICON, 280, 130, 32, 32, 15);
        SendMessage(info, STM_SETICON, LoadIcon(0, IDI_ASTERISK), 0);
        HWND question = MakeControl(host, "static", "", SS_ICON, 320, 130, 32, 32, 16);
        SendMessage(question, STM_SETICON, LoadIcon(0, IDI_QUESTION), 0);
        HWND app = MakeControl(host, "static", "", SS_ICON, 360, 130, 32, 32, 17);
        SendMessage(app, STM_SETICON, LoadIcon(0, IDI_APPLICATION), 0);
        // Focus on the default button first, then on the edit: the button keeps no focus frame.
        // Last, as in the templates: a group box lies under the controls it frames.
        MakeControl(host, "button", "Password Options", BS_GROUPBOX, 10, 70, 180, 60, 7);
        HFONT font = platform::CreateFontObject("MS Sans Serif", 8, 700);
        // A copy, so the loop below does not walk the window manager's own list while it sends
        // messages.
        const std::vector<HWND> children = platform::WindowManager::Get().Find(host)->children;
        // The last argument asks each control to redraw with the new font.
        for (HWND child : children) SendMessage(child, WM_SETFONT, font, 1);
        SetFocus(ok);
        SetFocus(editFocused);
        // The check box gains and loses the focus as well, so the first picture also shows that
        // neither button keeps a frame.
        SetFocus(check);
        SetFocus(editFocused);
        Loop();
    });
    // The expected colours have equal red, green and blue parts, so these checks do not depend on
    // the channel order.
    EXPECT_EQ(face, 0xC0C0C0u) << "button face";
    EXPECT_EQ(defaultOutline, 0x000000u) << "the default button's second black ring";
    EXPECT_EQ(highlight, 0xFFFFFFu) << "white highlight at the top left";
    EXPECT_EQ(shadow, 0x808080u) << "grey shadow at the bottom right";
    EXPECT_EQ(editInside, 0xFFFFFFu) << "the edit's white field";
}
