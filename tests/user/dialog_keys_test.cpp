// The dialog manager's keyboard interface: Tab order, arrows in a group, mnemonics, Enter
// and the default button, Esc, and the Close command.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dlgtest;
using platform::testing::Scenario;

// Shaped like the configuration dialog: labels and group boxes that are not tab stops,
// a disabled button, edits and check boxes in template order.
const std::vector<Item> kConfigLike = {
    {"static", 0xFFFF, u"Time", WS_GROUP, 8, 60, 30, 8},
    {"edit", 101, u"", WS_BORDER | WS_TABSTOP, 40, 58, 20, 12},
    {"static", 0xFFFF, u"Maximum size", 0, 100, 10, 40, 8},
    {"button", 1015, u"Clear screen on start&up?", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 10, 80, 12},
    {"static", 0xFFFF, u"&Clear after", WS_GROUP, 8, 30, 30, 8},
    {"edit", 102, u"", WS_BORDER | WS_TABSTOP, 40, 28, 20, 12},
    {"button", 108, u"&Password Protected", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 80, 70, 10},
    {"button", 109, u"&Set Password...", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 80, 80, 60, 14},
    {"button", IDOK, u"&OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 150, 10, 40, 14},
    {"button", IDCANCEL, u"&Cancel", BS_PUSHBUTTON | WS_TABSTOP, 150, 30, 40, 14},
    {"button", 3, u"&About", BS_PUSHBUTTON | WS_TABSTOP, 150, 50, 40, 14},
    {"button", 0xFFFF, u"Display", BS_GROUPBOX, 4, 2, 90, 40},
    {"edit", 103, u"", WS_BORDER | WS_TABSTOP, 100, 20, 20, 12},
};

// WS_GROUP on One opens the group and WS_GROUP on OK closes it, so the arrows range over 201 to
// 204 and leave OK out. Three is disabled to give them something to skip.
const std::vector<Item> kRadios = {
    {"button", 201, u"One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 4, 40, 10},
    {"button", 202, u"Two", BS_AUTORADIOBUTTON, 4, 16, 40, 10},
    {"button", 203, u"Three", BS_AUTORADIOBUTTON | WS_DISABLED, 4, 28, 40, 10},
    {"button", 204, u"Four", BS_AUTORADIOBUTTON, 4, 40, 40, 10},
    {"button", IDOK, u"OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 100, 4, 40, 14},
};

// The keyboard tests share two dialogs: id 1 is the configuration-like one, id 2 the radio
// buttons. A test with other needs adds its own template under a further id.
class DialogKeysTest : public ::testing::Test {
protected:
    // Templates() and Handle() are statics that outlive a test, and some handlers capture a test's
    // locals by reference. Both must be reset here before the next run, and a test sets its own
    // handler after this.
    void SetUp() override {
        Templates().clear();
        testbody::Handle() = nullptr;
        Templates()[1] = Template(kConfigLike);
        Templates()[2] = Template(kRadios);
    }
    // Presses each key in turn and notes the focused control's id after it.
    std::vector<int> FocusAfter(unsigned dialog, const std::vector<std::pair<uint16_t, bool>>& keys) {
        Scenario s;
        std::vector<int> seen;
        // The script is laid out in full before the run starts. Each key gets a slot of 10: the
        // first has Shift down at 100, the key at 101, Shift up at 103 and the focus read at 105;
        // the second starts at 110. The read must stay behind the key and ahead of the next slot.
        uint32_t t = 100;
        for (auto [vk, shift] : keys) {
            if (shift) s.KeyDown(t, VK_SHIFT);
            s.Key(t + 1, vk);
            if (shift) s.KeyUp(t + 3, VK_SHIFT);
            s.At(t + 5, [&] { seen.push_back(FocusId()); });
            t += 10;
        }
        // Esc closes the dialog after the last reading; RunDialog() returns through it, and only
        // then is seen complete.
        s.Key(t, VK_ESCAPE);
        RunTaskWith(s, [&] { RunDialog(dialog); });
        return seen;
    }
};

// The focus starts in edit 101, the first tab stop, so the first Tab gives 1015. Eight stops are
// enabled, so the eighth Tab is the one that wraps back to 101.
TEST_F(DialogKeysTest, TabWalksTheTabStopsInTemplateOrderAndWraps) {
    std::vector<std::pair<uint16_t, bool>> tabs(8, {VK_TAB, false});
    EXPECT_EQ(FocusAfter(1, tabs), (std::vector<int>{1015, 102, 108, IDOK, IDCANCEL, 3, 103, 101}))
        << "the disabled Set Password... and the labels are skipped";
}

// The first step back from 101 already wraps, to 103 at the template's end. The group box before
// it is no tab stop, so 3 follows.
TEST_F(DialogKeysTest, ShiftTabWalksBackwardsAndWraps) {
    std::vector<std::pair<uint16_t, bool>> back(3, {VK_TAB, true});
    EXPECT_EQ(FocusAfter(1, back), (std::vector<int>{103, 3, IDCANCEL}));
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheGroupOnly) {
    // From One: Down to Two, Down skips the disabled Three to Four, Right wraps to One; Up
    // goes back to Four.
    EXPECT_EQ(FocusAfter(2, {{VK_DOWN, false}, {VK_DOWN, false}, {VK_RIGHT, false}, {VK_UP, false}}),
              (std::vector<int>{202, 204, 201, 204}));
}

// Check box 1015 stands in the same group as edit 101, so an arrow taken by the dialog manager
// would have somewhere to go; the focus staying at 101 shows that it was not taken.
TEST_F(DialogKeysTest, ArrowsInAnEditBelongToTheEdit) {
    EXPECT_EQ(FocusAfter(1, {{VK_DOWN, false}, {VK_LEFT, false}}), (std::vector<int>{101, 101}));
}

// One key press on dialog 1, with the focus and the command expected from it.
struct MnemonicCase {
    const char* what;
    bool alt;
    uint16_t vk;
    int tabsFirst;   // Tab presses before: 4 puts the focus on OK, where letters are free
    int focusAfter;  // 0: not looked at
    WPARAM command;  // the WM_COMMAND the dialog got, 0 for none
};
// C is the letter of both the label "&Clear after" and the Cancel button. Coming from edit 101 the
// label is met first, and as a static cannot take the focus, it goes on to edit 102. The command
// is 0 there because moving the focus presses nothing.
const MnemonicCase kMnemonicCase[] = {
    {"Alt+A presses About", true, 'A', 0, 101, 3},
    {"plain A on a button presses About", false, 'A', 4, 0, 3},
    {"plain A in an edit is typed", false, 'A', 0, 101, 0},
    {"Alt+P toggles the check box and takes the focus", true, 'P', 0, 108, 108},
    {"Alt+C finds the label first and goes on to its edit", true, 'C', 0, 102, 0},
    {"Alt+S names a disabled button: nothing", true, 'S', 0, 101, 0},
};

class DialogMnemonic : public DialogKeysTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(DialogMnemonic, PressesWhatItNames) {
    const MnemonicCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Scenario s;
    testbody::Handle() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND) return TRUE;  // nothing ends the dialog but the script
        return std::nullopt;
    };
    // Every Tab moves the start on by 5. With four of them, at 100 to 115, t becomes 120, the
    // letter comes at 121 and the state is read at 130; without any, the letter comes at 101 and
    // the reading at 110.
    uint32_t t = 100;
    for (int i = 0; i < c.tabsFirst; ++i, t += 5) s.Key(t, VK_TAB);
    if (c.alt) s.KeyDown(t, VK_MENU);
    s.Key(t + 1, c.vk);
    if (c.alt) s.KeyUp(t + 3, VK_MENU);
    int focus = 0;
    bool checked = false;
    HWND dialog = 0;
    // Focus and check mark can be read only while the dialog exists, so this comes before
    // EndDialog. The handle is kept because the log is searched by it after the run, when Dialog()
    // can no longer find the window.
    s.At(t + 10, [&] {
        dialog = Dialog();
        focus = FocusId();
        checked = IsDlgButtonChecked(Dialog(), 108) != 0;
        EndDialog(Dialog(), 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
    // Edits report focus and text changes through WM_COMMAND as well, with their own id in wParam.
    // Keeping the ids below 100 (OK, Cancel, About) and the buttons 108 and 109 leaves those
    // notifications out.
    std::vector<WPARAM> buttons;
    for (WPARAM id : CommandsOf(dialog))
        if (id < 100 || id == 108 || id == 109) buttons.push_back(id);
    if (c.focusAfter) {
        EXPECT_EQ(focus, c.focusAfter);
    }
    // The whole list is compared, so a button pressed twice fails as surely as one not pressed.
    EXPECT_EQ(buttons, c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    // Checked in every case: the box must be set by its own mnemonic and stay clear for the other
    // keys.
    EXPECT_EQ(checked, c.command == 108);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogMnemonic, ::testing::ValuesIn(kMnemonicCase),
                         [](const ::testing::TestParamInfo<MnemonicCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a case
                             // name, so the description is converted first. The names must also
                             // stay distinct within the suite.
                             return testname::Words(info.param.what);
                         });

// One key press on dialog 1 and the value DialogBox returns for it, which is the id of the button
// pressed.
struct EnterCase {
    const char* what;
    std::function<void(HWND)> init;  // at WM_INITDIALOG
    uint16_t key;
    int tabsFirst;
    int16_t result;  // -2: the dialog did not end
};
// Without Tabs the focus is in edit 101, so Enter goes to the default button. Six Tabs pass 1015,
// 102, 108, OK and Cancel and stop on About, whose id 3 then wins over the default OK.
const EnterCase kEnterCase[] = {
    {"Enter presses the template's default", [](HWND) {}, VK_RETURN, 0, IDOK},
    {"Esc presses Cancel", [](HWND) {}, VK_ESCAPE, 0, IDCANCEL},
    {"DM_SETDEFID moves the default", [](HWND d) { SendMessage(d, DM_SETDEFID, IDCANCEL, 0); }, VK_RETURN, 0, IDCANCEL},
    {"a disabled default does nothing", [](HWND d) { EnableWindow(GetDlgItem(d, IDOK), FALSE); }, VK_RETURN, 0, -2},
    {"Enter on a focused push button presses it", [](HWND) {}, VK_RETURN, 6, 3},
};

class DialogEnterAndEsc : public DialogKeysTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(DialogEnterAndEsc, EndsAsTheKeySays) {
    const EnterCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Scenario s;
    // The preparation runs at WM_INITDIALOG because the controls exist by then and no scripted key
    // has arrived. Returning nullopt leaves the answer to the recording procedure.
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) c.init(hwnd);
        return std::nullopt;
    };
    uint32_t t = 100;
    for (int i = 0; i < c.tabsFirst; ++i, t += 5) s.Key(t, VK_TAB);
    s.Key(t, c.key);
    // When the key should do nothing, the script ends the dialog itself 50 later. -2 is neither a
    // button's id nor the -1 of a failed DialogBox, so it proves the dialog was still open; an
    // earlier end would have returned another value.
    if (c.result == -2) s.At(t + 50, [] { EndDialog(Dialog(), -2); });
    s.EndAt(t + 100);
    int16_t result = 0;
    RunTaskWith(s, [&] { result = RunDialog(1); });
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogEnterAndEsc, ::testing::ValuesIn(kEnterCase),
                         [](const ::testing::TestParamInfo<EnterCase>& info) {
                             return testname::Words(info.param.what);
                         });

TEST_F(DialogKeysTest, EnterWithoutAnyDefaultGivesIdOk) {
    // Five is a plain push button and no control has the id IDOK. The focus starts in the edit, so
    // Enter has neither a focused button nor a default to press.
    Templates()[3] = Template({{"edit", 101, u"", WS_TABSTOP}, {"button", 5, u"Five", BS_PUSHBUTTON}});
    Scenario s;
    s.Key(100, VK_RETURN);
    WPARAM got = 0;
    testbody::Handle() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            // 0 means that the dialog has no default button; the IDOK below is therefore the
            // dialog manager's own fallback.
            EXPECT_EQ(SendMessage(hwnd, DM_GETDEFID, 0, 0), 0);
        }
        if (message == WM_COMMAND && wParam == IDOK) {
            got = wParam;
            EndDialog(hwnd, 1);
            return TRUE;
        }
        return std::nullopt;
    };
    RunTaskWith(s, [] { RunDialog(3); });
    EXPECT_EQ(got, static_cast<WPARAM>(IDOK));
}

// The focus on a push button wears the default frame; back in an edit the default gets it.
TEST_F(DialogKeysTest, DefaultFrameFollowsTheFocus) {
    Scenario s;
    // The low four bits of a button's style hold its type: 0 for BS_PUSHBUTTON, 1 for
    // BS_DEFPUSHBUTTON. The dialog is looked up at each call, so this works only while it is open.
    auto style = [](int id) { return GetWindowLong(GetDlgItem(Dialog(), static_cast<int16_t>(id)), GWL_STYLE) & 0x0F; };
    s.At(90, [&] { EXPECT_EQ(style(IDOK), BS_DEFPUSHBUTTON); });
    // The Tabs at 100 to 120 go through 1015, 102, 108 and OK to Cancel.
    for (int i = 0; i < 5; ++i) s.Key(100 + 5 * i, VK_TAB);  // to Cancel
    s.At(140, [&] {
        EXPECT_EQ(FocusId(), IDCANCEL);
        EXPECT_EQ(style(IDCANCEL), BS_DEFPUSHBUTTON);
        EXPECT_EQ(style(IDOK), BS_PUSHBUTTON);
    });
    s.Key(150, VK_TAB);
    s.Key(155, VK_TAB);  // to the edit 103
    // From Cancel the two Tabs pass About and reach edit 103. Both buttons are checked, since
    // Cancel has to lose the frame as OK regains it.
    s.At(170, [&] {
        EXPECT_EQ(style(IDCANCEL), BS_PUSHBUTTON);
        EXPECT_EQ(style(IDOK), BS_DEFPUSHBUTTON);
    });
    s.Key(180, VK_ESCAPE);
    RunTaskWith(s, [] { RunDialog(1); });
}

// SC_CLOSE, from Alt+F4 or sent, is Cancel; a greyed Close does nothing at all. The
// parameters: greyed, and by the key rather than sent.
class DialogCloseCommand : public DialogKeysTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(DialogCloseCommand, IsCancelUnlessGreyed) {
    // Named copies, not a structured binding: clang 14 cannot capture bindings in a lambda.
    const bool greyed = std::get<0>(GetParam());
    const bool byKey = std::get<1>(GetParam());
    Scenario s;
    testbody::Handle() = [greyed](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        // GetSystemMenu with FALSE gives the dialog's own copy of the menu, so the greying affects
        // this window alone. It is done before the script sends the command at 100.
        if (message == WM_INITDIALOG && greyed)
            EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        return std::nullopt;
    };
    // The two ways differ in their path: the key goes through the keyboard input, while the sent
    // message reaches the dialog directly.
    if (byKey)
        s.KeyWith(100, VK_MENU, VK_F4);
    else
        s.At(100, [] { SendMessage(Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    // A greyed Close leaves the dialog open, so the script ends it with -2, a value that Cancel
    // cannot give.
    if (greyed) s.At(200, [] { EndDialog(Dialog(), -2); });
    s.EndAt(300);
    int16_t result = 0;
    RunTaskWith(s, [&] { result = RunDialog(1); });
    EXPECT_EQ(result, greyed ? -2 : IDCANCEL);
}

// Combine gives all four pairings, named like Greyed_AltF4 or Enabled_Sent.
INSTANTIATE_TEST_SUITE_P(Cases, DialogCloseCommand, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Greyed" : "Enabled") +
                                    (std::get<1>(info.param) ? "_AltF4" : "_Sent");
                         });

TEST_F(DialogKeysTest, WmNextDlgCtlMovesTheFocus) {
    Scenario s;
    s.At(100, [] {
        HWND d = Dialog();
        // A nonzero lParam makes wParam the window to focus. With lParam 0, wParam is a direction:
        // 0 goes to the next tab stop, here from OK to Cancel, and nonzero to the previous one,
        // back to OK.
        SendMessage(d, WM_NEXTDLGCTL, GetDlgItem(d, IDOK), 1);
        EXPECT_EQ(FocusId(), IDOK);
        SendMessage(d, WM_NEXTDLGCTL, 0, 0);
        EXPECT_EQ(FocusId(), IDCANCEL);
        SendMessage(d, WM_NEXTDLGCTL, 1, 0);
        EXPECT_EQ(FocusId(), IDOK);
        EndDialog(d, 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

// Ten thousand Tabs and Enters whose command the procedure ignores, then Esc.
TEST_F(DialogKeysTest, AFloodOfKeysNeitherCrashesNorHangs) {
    Scenario s;
    uint32_t t = 100;
    // Even steps are Tab and odd ones Enter, 2 apart, so t ends at 20100 and Esc follows at 20110.
    for (int i = 0; i < 10000; ++i, t += 2) s.Key(t, i % 2 ? VK_RETURN : VK_TAB);
    const uint32_t escapeAt = t + 10;
    s.Key(escapeAt, VK_ESCAPE);
    // Enter on the focused Cancel button says IDCANCEL too: only the Escape at the end ends it.
    testbody::Handle() = [escapeAt](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // GetTickCount is compared with a script time, so the test relies on both running on the
        // same clock.
        if (message == WM_COMMAND && wParam == IDCANCEL && GetTickCount() >= escapeAt) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        // TRUE marks the other commands as handled, which keeps an Enter on a button from ending
        // the dialog early.
        return message == WM_COMMAND ? std::optional<BOOL>(TRUE) : std::nullopt;
    };
    int16_t result = 0;
    RunTaskWith(s, [&] {
        result = RunDialog(1);
        // Counted inside the task, after the dialog is gone but before the task ends, so that no
        // clean-up at its end can hide something the dialog left behind.
        EXPECT_EQ(platform::Live().Total(), 0) << platform::Live().Describe();
    });
    EXPECT_EQ(result, IDCANCEL);
    // The run must finish by 21100, within 1000 of the last flood key, so a backlog of unprocessed
    // keys would show here.
    EXPECT_LT(s.Now(), t + 1000);
}

TEST(DialogItems, GetDlgItemIntAcceptsOnlyPlainNumbers) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // A refused text gives 0 with translated FALSE, while "0" gives 0 with TRUE, so both results
    // are needed to tell them apart. Signed values come back as 16-bit patterns: -5 is 0xFFFB, or
    // 65531. "99999999999" exceeds 32 bits too, which catches a sum that wraps round before the
    // range is checked.
    const Case cases[] = {
        {"0", FALSE, 0, TRUE},
        {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE},
        {"  42  ", FALSE, 42, TRUE},
        {"", FALSE, 0, FALSE},
        {"   ", FALSE, 0, FALSE},
        {"12x", FALSE, 0, FALSE},
        {"x12", FALSE, 0, FALSE},
        {"-1", FALSE, 0, FALSE},
        {"+1", FALSE, 0, FALSE},
        {"4 2", FALSE, 0, FALSE},
        {"0007", FALSE, 7, TRUE},
        {"99999999999", FALSE, 0, FALSE},
        {"-32768", TRUE, 0x8000, TRUE},
        {"32767", TRUE, 32767, TRUE},
        {"32768", TRUE, 0, FALSE},
        {"-32769", TRUE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
        {"-5", TRUE, static_cast<UINT>(-5 & 0xFFFF), TRUE},
    };
    // This test has no fixture, so it must clear the shared templates and handler itself.
    Templates().clear();
    testbody::Handle() = nullptr;
    Templates()[1] = Template({{"edit", 101, u"", WS_TABSTOP}});
    Scenario s;
    s.At(100, [&] {
        HWND d = Dialog();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            SetDlgItemText(d, 101, c.text);
            // 2 is neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the
            // comparison below.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(d, 101, &translated, c.isSigned), c.value);
            EXPECT_EQ(translated, c.translated);
        }
        // The null pointer also shows that a caller may leave out the flag.
        EXPECT_EQ(GetDlgItemInt(d, 555, nullptr, FALSE), 0u) << "no such control";
        SetDlgItemInt(d, 101, 65535, FALSE);
        char text[16];
        GetDlgItemText(d, 101, text, sizeof text);
        EXPECT_STREQ(text, "65535");
        // -12 as a 16-bit pattern is 0xFFF4; the TRUE makes it print as "-12" and not as 65524.
        SetDlgItemInt(d, 101, static_cast<UINT>(-12 & 0xFFFF), TRUE);
        GetDlgItemText(d, 101, text, sizeof text);
        EXPECT_STREQ(text, "-12");
        EndDialog(d, 0);
    });
    RunTaskWith(s, [] { RunDialog(1); });
}

}  // namespace
