// What an edit accepts and shows: bytes of every value, floods, long texts set at once,
// the field's width, the password mask and the disabled state.
#include <gtest/gtest.h>

#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

namespace {

// Each edit made here has the same place and height, so two in one host lie on top of each other.
// Such tests pass different ids and reach the fields by handle, not by the mouse.
HWND Edit(HWND host, DWORD style, int16_t width, WORD id = 7) {
    return MakeControl(host, "edit", "", WS_BORDER | style, 10, 10, width, 24, id);
}

// Sends each byte straight to the edit as WM_CHAR, so neither the focus nor the scripted keyboard
// is involved, and the result can be checked as soon as the call returns. The loop variable is
// unsigned because a byte above 0x7F, held in a signed char, would be sign-extended on its way
// into WPARAM.
void Chars(HWND edit, const std::string& bytes) {
    for (unsigned char c : bytes) SendMessage(edit, WM_CHAR, c, 1);
}

}  // namespace

TEST(EditContent, ControlBytesAreIgnoredAndAnsiLettersAboveTheAsciiRangeAreText) {
    Scenario s;
    std::string text;
    testbody::RunBody(s, [&] {
        HWND edit = Edit(MakeHost(), ES_AUTOHSCROLL, 380);
        std::string bytes;
        for (int c = 0; c < 0x20; ++c)
            if (c != 0x08) bytes += static_cast<char>(c);  // Backspace edits: tested elsewhere
        // Six bytes above the ASCII range follow the 31 control bytes. An EN_CHANGE count of
        // exactly six therefore also shows that no control byte was reported as a change.
        bytes += "\xE4\xF6\xFC\xDF\xFF\x80";
        Chars(edit, bytes);
        text = TextOf(edit);
        EXPECT_EQ(CountOf(EN_CHANGE), 6);
    });
    EXPECT_EQ(text, "\xE4\xF6\xFC\xDF\xFF\x80");
}

TEST(EditContent, AFloodIsTakenUpToTheLimitWhateverTheFieldsWidth) {
    Scenario s;
    std::string shown, limited;
    HWND narrow = 0, small = 0;
    s.At(100, [&] {
        shown = TextOf(narrow);
        limited = TextOf(small);
    });
    s.EndAt(200);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        // A 25-pixel field, as narrow as the settings' number fields, takes all of it.
        narrow = Edit(host, 0, 25, 1);
        small = Edit(host, 0, 25, 2);
        SendMessage(small, EM_LIMITTEXT, 4, 0);
        SetFocus(narrow);
        // The narrow field is sent 10000 + 25000 = 35000 characters in two bursts and holds 30000
        // at the end, so the second burst is cut after its first 20000. The small field, limited
        // to 4, is filled between the bursts and keeps the first four of five digits.
        Chars(narrow, std::string(10000, 'w'));
        Chars(small, "65535");
        Chars(narrow, std::string(25000, 'w'));
        Loop();
    });
    EXPECT_EQ(shown, std::string(30000, 'w')) << "stops at the default limit";
    EXPECT_EQ(limited, "6553");
}

// The limit holds what the user types; the program's own text is kept whole, up to what a
// 16-bit length can tell.
TEST(EditContent, SetTextKeepsTheWholeTextPastTheLimit) {
    Scenario s;
    testbody::RunBody(s, [] {
        HWND host = MakeHost();
        HWND plain = Edit(host, 0, 60, 1);
        HWND limited = Edit(host, 0, 60, 2);
        SendMessage(limited, EM_LIMITTEXT, 4, 0);
        SetFocus(limited);
        SetWindowText(limited, "123456");
        EXPECT_EQ(TextOf(limited), "123456") << "set by the program: whole";
        // The low word is the start of the selection and the high word its end. Equal values
        // select nothing and put the caret after the sixth character, so the next one would have
        // to lengthen a text that is already past the limit of 4.
        SendMessage(limited, EM_SETSEL, 0, MAKELONG(6, 6));
        Chars(limited, "7");
        EXPECT_EQ(TextOf(limited), "123456") << "typed past the limit: refused";
        // Selects "123". Typing over it leaves three characters and adds one, and the resulting
        // four just fit the limit, although the text was longer than that before.
        SendMessage(limited, EM_SETSEL, 0, MAKELONG(0, 3));
        Chars(limited, "9");
        EXPECT_EQ(TextOf(limited), "9456") << "typing that shortens the text is taken";
        // 0x7FFF is 32767, the largest length a signed 16-bit value can hold and more than the
        // default typing limit of 30000.
        const std::string most(0x7FFF, 'x');
        SetWindowText(plain, most.c_str());
        EXPECT_EQ(GetWindowTextLength(plain), 0x7FFF) << "past the default limit: whole";
        char small[8];
        EXPECT_EQ(GetWindowText(plain, small, sizeof small), 7) << "cut to the buffer";
        EXPECT_STREQ(small, "xxxxxxx");
        const std::string tooLong(0x8000, 'y');
        EXPECT_EQ(SendMessage(plain, WM_SETTEXT, 0, 0), TRUE) << "no text: empty";
        EXPECT_EQ(GetWindowTextLength(plain), 0);
        // A known text goes in first, so that a refused call, which leaves it alone, can be told
        // from one that empties the field or cuts the new text.
        SetWindowText(plain, "kept");
        SetWindowText(plain, tooLong.c_str());
        EXPECT_EQ(TextOf(plain), "kept") << "more than a 16-bit length tells: refused, nothing lost";
    });
}

TEST(EditContent, SelectionMessagesUseTheSixteenBitForm) {
    Scenario s;
    testbody::RunBody(s, [] {
        HWND edit = Edit(MakeHost(), 0, 200);
        SetWindowText(edit, "hello");
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(1, 3));
        EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(1, 3));
        // The end is clamped to the length of the text: for "hello" 0xFFFF becomes 5, and
        // EM_GETSEL reports the clamped value, not the one sent.
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5)) << "0xFFFF is the end";
        Chars(edit, "J");
        EXPECT_EQ(TextOf(edit), "J") << "typing replaces the selection";
        EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL);
    });
}

TEST(EditContent, DisabledEditTakesNoInput) {
    Scenario s;
    s.Type(50, "abc");
    // Starts as a text this edit is never given, so a callback that did not run cannot pass for
    // the expected result.
    std::string text = "?";
    HWND edit = 0;
    s.At(300, [&] { text = TextOf(edit); });
    s.EndAt(400);
    testbody::RunBody(s, [&] {
        edit = Edit(MakeHost(), 0, 200);
        SetFocus(edit);
        EnableWindow(edit, FALSE);
        // The second way in: these characters go directly to the window procedure, while the
        // scripted typing comes through the keyboard. The edit has to refuse both.
        Chars(edit, "xyz");
        Loop();
    });
    EXPECT_EQ(text, "");
}
