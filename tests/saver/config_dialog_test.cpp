// The configuration dialog, driven from the keyboard as a user would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "support/CaseName.h"
#include "support/DialogScript.h"
#include "user/WindowManager.h"

namespace {

using namespace saver_test;

const char kSection[] = "ScreenSaver.Ruvadidav";
const char kCaption[] = "Ruvadidav Configuration";

HWND ConfigDialog() { return Window(kCaption); }

// GetDlgCtrlID of no window is 0, so a result of 0 means that nothing has the focus.
int FocusedId() { return GetDlgCtrlID(GetFocus()); }

// A typed member has three states: nullptr leaves the control alone, "" replaces its text with
// nothing, and other text replaces what was there. The first two differ in their result: an
// untouched Maximum size is stored as 75, an emptied one as 5.
struct OkCase {
    const char* before;  // profile section body before the run
    const char* speed;   // typed into the field, or nullptr to leave it
    const char* clearAfter;
    const char* maxSize;
    const char* minSize;
    const char* stored[4];  // Speed, MaxSize, MinSize, ClearAfter after OK
};

// The focus starts on Speed; with Set Password disabled Tab runs Speed, the check box,
// Clear after, Password Protected, OK, Cancel, About, Maximum size, Minimum size.
std::ostream& operator<<(std::ostream& os, const OkCase& c) {
    auto field = [](const char* v) { return v ? std::string("\"") + v + "\"" : std::string("-"); };
    return os << "before{" << c.before << "} speed=" << field(c.speed) << " clear=" << field(c.clearAfter)
              << " max=" << field(c.maxSize) << " min=" << field(c.minSize);
}

// The rows probe the bounds that OK applies. 126 in Maximum size becomes 125 and 0 becomes 5; 1000
// in Speed becomes 999. 40000 does not fit a signed 16-bit number, where it would read as -25536,
// and lands on the low end: 5 for a size, 0 for Clear after. Speed takes 65535 to the high end,
// 999. Text such as 12x counts as 0, so it too ends at 5. Sizes given the wrong way round, 10 and
// 50, are stored swapped, and a stored 150 is written back as 125 though nobody typed.
const OkCase kOkCases[] = {
    {"", nullptr, nullptr, "40000", nullptr, {"0", "5", "5", "20"}},
    {"", nullptr, nullptr, "126", nullptr, {"0", "125", "5", "20"}},
    {"", nullptr, nullptr, "0", nullptr, {"0", "5", "5", "20"}},
    {"", nullptr, nullptr, "", nullptr, {"0", "5", "5", "20"}},
    {"", "1000", nullptr, nullptr, nullptr, {"999", "75", "5", "20"}},
    {"", "65535", nullptr, nullptr, nullptr, {"999", "75", "5", "20"}},
    {"Speed=300\n", "", nullptr, nullptr, nullptr, {"0", "75", "5", "20"}},
    {"", nullptr, "10000", nullptr, nullptr, {"0", "75", "5", "9999"}},
    {"", nullptr, "40000", nullptr, nullptr, {"0", "75", "5", "0"}},
    {"", nullptr, nullptr, "10", "50", {"0", "50", "10", "20"}},
    {"", nullptr, nullptr, "30", "30", {"0", "30", "30", "20"}},
    {"", nullptr, nullptr, "12x", nullptr, {"0", "5", "5", "20"}},
    {"MaxSize=150\n", nullptr, nullptr, nullptr, nullptr, {"0", "125", "5", "20"}},
};

class ConfigOk : public ::testing::TestWithParam<OkCase> {};

// The script is laid down first, with a time for each key, and RunConfiguration plays it; the
// stored values are read after that. Each helper takes the time of its first key and returns the
// time at which the next step can go on, so t has to be passed along in Tab order.
TEST_P(ConfigOk, BoundsAndStoresTheTypedValues) {
    const OkCase& c = GetParam();
    Scenario s;
    s.WriteFile("control.ini", SaverSection(c.before));
    uint32_t t = 100;
    if (c.speed) t = ReplaceText(s, t, c.speed);
    t = Tabs(s, t, 2);
    if (c.clearAfter) t = ReplaceText(s, t, c.clearAfter);
    // Password Protected, OK, Cancel, About, Maximum size. A row that stored PWProtected=1 would
    // add Set Password... to the cycle and need six.
    t = Tabs(s, t, 5);
    if (c.maxSize) t = ReplaceText(s, t, c.maxSize);
    t = Tabs(s, t, 1);
    if (c.minSize) t = ReplaceText(s, t, c.minSize);
    s.Key(t, VK_RETURN);
    RunConfiguration(s);
    // s.Now() after the run tells when it ended; Enter has 100 ms to take effect.
    EXPECT_LT(s.Now(), t + 100) << "OK closed the dialog";
    EXPECT_EQ(Stored(kSection, "Speed"), c.stored[0]);
    EXPECT_EQ(Stored(kSection, "MaxSize"), c.stored[1]);
    EXPECT_EQ(Stored(kSection, "MinSize"), c.stored[2]);
    EXPECT_EQ(Stored(kSection, "ClearAfter"), c.stored[3]);
    EXPECT_EQ(Stored(kSection, "ScreenClearAtStart"), "0");
    EXPECT_EQ(Stored(kSection, "PWProtected"), "0");
}

// Named after what the case stores first and what it types: "Stored_Speed_300_Speed_Empty".
INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigOk, ::testing::ValuesIn(kOkCases),
                         [](const ::testing::TestParamInfo<OkCase>& info) {
                             const OkCase& c = info.param;
                             std::string name = *c.before ? "Stored_" + testname::Words(c.before) : "";
                             // Adds to name by reference. A nullptr adds nothing, so a row that
                             // types only the two sizes gets just its Max_ and Min_ parts.
                             auto typed = [&name](const char* field, const char* value) {
                                 if (!value) return;
                                 if (!name.empty()) name += '_';
                                 name += field + testname::Spelled(value);
                             };
                             typed("Speed_", c.speed);
                             typed("Clear_", c.clearAfter);
                             typed("Max_", c.maxSize);
                             typed("Min_", c.minSize);
                             return name;
                         });

// Every value differs from the default that an empty profile gives (0, 75, 5, 20, off, off), so a
// control that was not filled from the file fails. MaxSize=150 is shown as it is: the limit of 125
// is applied by OK, not when the dialog loads.
TEST(ConfigDialog, ShowsTheStoredSettings) {
    Scenario s;
    s.WriteFile("control.ini",
                SaverSection("Speed=250\nMaxSize=150\nMinSize=7\nClearAfter=0\nScreenClearAtStart=3\nPWProtected=1\n"));
    s.At(100, [] {
        HWND dlg = ConfigDialog();
        // A failed ASSERT leaves only this lambda; the Escape below is still played and closes the
        // dialog.
        ASSERT_NE(dlg, 0);
        EXPECT_EQ(ItemText(dlg, IDC_SPEED), "250");
        EXPECT_EQ(ItemText(dlg, IDC_MAXSIZE), "150");
        EXPECT_EQ(ItemText(dlg, IDC_MINSIZE), "7");
        EXPECT_EQ(ItemText(dlg, IDC_CLEARAFTER), "0");
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SCREENCLEARATSTART), 1u);
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PWPROTECTED), 1u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_SETPASSWORD)));
        EXPECT_EQ(FocusedId(), IDC_SPEED);
    });
    s.Key(200, VK_ESCAPE);
    RunConfiguration(s);
}

// Each label of the dialog, in the dialog's font, fits its box: as many lines as the template
// meant, none wider than the box and all of them within its height.
struct LabelCase {
    const char* text;
    // Lines after wrapping, not line breaks in the text: Maximum size has no break but is meant to
    // wrap into 2 in its narrow box.
    int lines;
};

const LabelCase kLabels[] = {
    {"Copyright (C) 2026 The Ruvadidav Project", 1},
    {"e-mail: ruvadidav@example.org\n p-mail: PO Box 1, Example Town", 2},
    {"&Clear after", 1},
    {"velmoran draws.", 1},
    {"(Zero for no clear, 1-9999 to clear.)", 1},
    {"Time between spheres", 1},
    {"ms (0-999)", 1},
    {"Maximum size", 2},
    {"Minimum size", 2},
};

class ConfigLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ConfigLabel, FitsItsBox) {
    const LabelCase& c = GetParam();
    Scenario s;
    s.At(100, [&] {
        HWND label = 0;
        // The label is searched by class and text among the dialog's children, so the table's text
        // has to match to the character, ampersand and line break included.
        for (HWND child : platform::WindowManager::Get().Find(ConfigDialog())->children) {
            char name[16];
            GetClassName(child, name, sizeof name);
            char text[128];
            GetWindowText(child, text, sizeof text);
            if (std::string(name) == "static" && std::string(text) == c.text) label = child;
        }
        ASSERT_NE(label, 0);
        RECT box;
        GetClientRect(label, &box);
        HDC dc = GetDC(label);
        // A fresh DC holds the system font. The label's own font has to be selected before
        // anything is measured, and the old one put back before ReleaseDC.
        HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0)));
        const int lineHeight = HIWORD(GetTextExtent(dc, "X", 1));
        // Starts as the box because DT_WORDBREAK wraps at the width of the rectangle passed in.
        RECT text = box;
        // DT_CALCRECT draws nothing and sets the rectangle to the size the text needs. A word
        // wider than the box pushes the right edge out, which the width check below then catches.
        DrawText(dc, c.text, -1, &text, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        EXPECT_EQ(lineHeight, 13) << "the classic base units' line";
        EXPECT_EQ(text.bottom - text.top, c.lines * lineHeight) << "lines";
        EXPECT_LE(text.right - text.left, box.right) << "width";
        EXPECT_LE(text.bottom - text.top, box.bottom) << "height";
    });
    s.Key(200, VK_ESCAPE);
    RunConfiguration(s);
}

INSTANTIATE_TEST_SUITE_P(Look, ConfigLabel, ::testing::ValuesIn(kLabels),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return testname::Words(info.param.text);
                         });

TEST(ConfigDialog, OkWritesAllSixKeysEvenUnchanged) {
    Scenario s;
    // The file has no section for the saver, so the dialog starts from its defaults and OK has to
    // add the section with its six keys.
    s.WriteFile("control.ini", "; my settings\r\n[Other]\r\nKeep=1\r\n");
    s.Key(100, VK_RETURN);
    RunConfiguration(s);
    EXPECT_EQ(Stored(kSection, "Speed"), "0");
    EXPECT_EQ(Stored(kSection, "MaxSize"), "75");
    EXPECT_EQ(Stored(kSection, "MinSize"), "5");
    EXPECT_EQ(Stored(kSection, "ClearAfter"), "20");
    EXPECT_EQ(Stored(kSection, "ScreenClearAtStart"), "0");
    EXPECT_EQ(Stored(kSection, "PWProtected"), "0");
    // rfind with position 0 can match only at the start, so this asks whether the file still
    // begins with the old text; the new section may follow it.
    EXPECT_EQ(s.ReadFile("control.ini").rfind("; my settings\r\n[Other]\r\nKeep=1\r\n", 0), 0u)
        << "what was there before stays, byte for byte";
}

class ConfigCancel : public ::testing::TestWithParam<bool> {};

// Escape, or Space on the Cancel button.
TEST_P(ConfigCancel, WritesNothing) {
    bool escape = GetParam();
    Scenario s;
    const std::string before = SaverSection("Speed=12\r\n; note\r\n");
    s.WriteFile("control.ini", before);
    // Something has to be pending, or leaving without a write would prove little.
    uint32_t t = ReplaceText(s, 100, "500");
    if (escape) {
        s.Key(t, VK_ESCAPE);
    } else {
        t = Tabs(s, t, 5);  // Speed -> ... -> Cancel
        s.Key(t, VK_SPACE);
    }
    RunConfiguration(s);
    EXPECT_EQ(s.ReadFile("control.ini"), before);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigCancel, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Escape" : "CancelButton";
});

// "Clear screen on startup?" is saved as the box shows it: as loaded (any nonzero stored
// value checks it), or after Space on it.
struct ClearAtStartCase {
    const char* name;
    const char* before;
    bool toggle;
    // Serves twice: as the value expected in the file and, by its first character, as the state
    // the box must show just before OK.
    const char* stored;
};

std::ostream& operator<<(std::ostream& os, const ClearAtStartCase& c) { return os << c.name; }

class ConfigClearAtStart : public ::testing::TestWithParam<ClearAtStartCase> {};

TEST_P(ConfigClearAtStart, OkStoresWhatTheBoxShows) {
    const ClearAtStartCase& c = GetParam();
    Scenario s;
    s.WriteFile("control.ini", SaverSection(c.before));
    uint32_t t = Tabs(s, 100, 1);  // the check box
    if (c.toggle) s.Key(t, VK_SPACE);
    s.At(t + 10, [&] {
        ASSERT_EQ(FocusedId(), IDC_SCREENCLEARATSTART);
        EXPECT_EQ(IsDlgButtonChecked(ConfigDialog(), IDC_SCREENCLEARATSTART), c.stored[0] == '1' ? 1u : 0u);
    });
    s.Key(t + 20, VK_RETURN);
    RunConfiguration(s);
    EXPECT_EQ(Stored(kSection, "ScreenClearAtStart"), c.stored);
}

const ClearAtStartCase kClearAtStartCases[] = {
    {"UncheckedStaysOff", "", false, "0"},
    {"CheckedByTheUser", "", true, "1"},
    {"StoredOneStaysOn", "ScreenClearAtStart=1\n", false, "1"},
    {"StoredThreeIsSavedAsOne", "ScreenClearAtStart=3\n", false, "1"},
    {"UncheckedByTheUser", "ScreenClearAtStart=3\n", true, "0"},
};

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigClearAtStart, ::testing::ValuesIn(kClearAtStartCases),
                         [](const ::testing::TestParamInfo<ClearAtStartCase>& info) {
                             return std::string(info.param.name);
                         });

struct TabCase {
    const char* profile;
    // One full cycle, starting with the stop after Speed and ending on Speed again: 9 stops, or 10
    // with Set Password... enabled.
    std::vector<int> order;
};

class ConfigTabOrder : public ::testing::TestWithParam<TabCase> {};

// Set Password... is a tab stop only while it is enabled.
TEST_P(ConfigTabOrder, FollowsTheTemplate) {
    const TabCase& c = GetParam();
    Scenario s;
    s.WriteFile("control.ini", SaverSection(c.profile));
    std::vector<int> seen;
    uint32_t t = 100;
    // The focus is read 5 ms after each Tab and 5 ms before the next. With 9 stops the Tabs go out
    // at 100 to 180, the last read is at 185 and Escape comes at 190.
    for (size_t i = 0; i < c.order.size(); ++i, t += 10) {
        s.Key(t, VK_TAB);
        s.At(t + 5, [&] { seen.push_back(FocusedId()); });
    }
    s.Key(t, VK_ESCAPE);
    RunConfiguration(s);
    EXPECT_EQ(seen, c.order) << c.profile;
}

INSTANTIATE_TEST_SUITE_P(
    ConfigDialog, ConfigTabOrder,
    ::testing::Values(TabCase{"",
                              {IDC_SCREENCLEARATSTART, IDC_CLEARAFTER, IDC_PWPROTECTED, IDOK, IDCANCEL, IDC_ABOUT,
                               IDC_MAXSIZE, IDC_MINSIZE, IDC_SPEED}},
                      TabCase{"PWProtected=1\n",
                              {IDC_SCREENCLEARATSTART, IDC_CLEARAFTER, IDC_PWPROTECTED, IDC_SETPASSWORD, IDOK, IDCANCEL,
                               IDC_ABOUT, IDC_MAXSIZE, IDC_MINSIZE, IDC_SPEED}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return testname::Words(info.param.profile); });

// Space on the check box toggles protection; Set Password... follows it. A stored flag
// of 2 counts as on and can be switched off.
struct ToggleCase {
    const char* profile;
    bool startsOn;
    const char* storedAfterOneToggle;
};

class ConfigProtection : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ConfigProtection, SetPasswordEnabledExactlyWhileChecked) {
    const ToggleCase& c = GetParam();
    Scenario s;
    s.WriteFile("control.ini", SaverSection(c.profile));
    uint32_t t = Tabs(s, 100, 3);  // Password Protected
    s.At(t, [&] {
        EXPECT_EQ(FocusedId(), IDC_PWPROTECTED);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(ConfigDialog(), IDC_SETPASSWORD)) != 0, c.startsOn);
    });
    // Three presses leave the same state as one. From a stored 65535 the box goes off, on and off
    // at t + 5, t + 30 and t + 50, and OK stores 0; from an empty profile it goes on, off and on,
    // and OK stores 1.
    s.Key(t + 5, VK_SPACE);
    s.At(t + 20, [&] {
        EXPECT_EQ(IsDlgButtonChecked(ConfigDialog(), IDC_PWPROTECTED) != 0, !c.startsOn);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(ConfigDialog(), IDC_SETPASSWORD)) != 0, !c.startsOn);
    });
    s.Key(t + 30, VK_SPACE);
    s.At(t + 45, [&] {
        EXPECT_EQ(IsDlgButtonChecked(ConfigDialog(), IDC_PWPROTECTED) != 0, c.startsOn);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(ConfigDialog(), IDC_SETPASSWORD)) != 0, c.startsOn);
    });
    s.Key(t + 50, VK_SPACE);
    s.Key(t + 60, VK_RETURN);
    RunConfiguration(s);
    EXPECT_EQ(Stored(kSection, "PWProtected"), c.storedAfterOneToggle);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigProtection,
                         ::testing::Values(ToggleCase{"", false, "1"}, ToggleCase{"PWProtected=1\n", true, "0"},
                                           ToggleCase{"PWProtected=2\n", true, "0"},
                                           ToggleCase{"PWProtected=65535\n", true, "0"}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) {
                             return testname::Words(info.param.profile);
                         });

TEST(ConfigDialog, FocusIsOnOkAfterTheChangePasswordDialog) {
    Scenario s;
    s.WriteFile("control.ini", SaverSection("PWProtected=1\n"));
    // With PWProtected=1 the button is enabled, which makes it the fourth stop after Speed;
    // otherwise these Tabs would end on OK.
    uint32_t t = Tabs(s, 100, 4);  // Set Password...
    s.Key(t, VK_SPACE);
    s.At(t + 20, [] { EXPECT_NE(Window("Change Password"), 0); });
    s.Key(t + 30, VK_ESCAPE);
    s.At(t + 50, [] {
        EXPECT_EQ(Window("Change Password"), 0);
        // Unlike the About box, this dialog does not give the focus back to the button that opened
        // it.
        EXPECT_EQ(FocusedId(), IDOK);
    });
    s.Key(t + 60, VK_ESCAPE);
    RunConfiguration(s);
}

TEST(ConfigDialog, AboutBoxThenTheSound) {
    Scenario s;
    uint32_t t = AltKey(s, 100, 'A');
    s.At(t + 20, [&] {
        EXPECT_NE(Window("About Ruvadidav"), 0);
        EXPECT_TRUE(s.SoundRequests().empty()) << "no sound while the box is up";
    });
    s.Key(t + 30, VK_RETURN);
    s.At(t + 50, [&] {
        EXPECT_EQ(Window("About Ruvadidav"), 0);
        ASSERT_EQ(s.SoundRequests().size(), 1u);
        EXPECT_NE(s.SoundRequests()[0].find("MIRTHOX"), std::string::npos) << s.SoundRequests()[0];
        EXPECT_NE(ConfigDialog(), 0) << "the dialog stays open";
    });
    s.Key(t + 60, VK_ESCAPE);
    RunConfiguration(s);
}

// Closing the About box gives the focus back to About: Space presses it again.
TEST(ConfigDialog, FocusReturnsToAboutAfterItsBox) {
    Scenario s;
    uint32_t t = Tabs(s, 100, 6);  // About
    s.Key(t, VK_SPACE);
    s.At(t + 20, [] { EXPECT_NE(Window("About Ruvadidav"), 0); });
    s.Key(t + 30, VK_RETURN);
    s.At(t + 50, [] {
        EXPECT_EQ(Window("About Ruvadidav"), 0);
        EXPECT_EQ(FocusedId(), IDC_ABOUT);
    });
    s.Key(t + 60, VK_SPACE);
    s.At(t + 80, [] {
        EXPECT_NE(Window("About Ruvadidav"), 0) << "Space pressed About again";
        // Had the focus gone back to the first control, Space would have been typed into Speed and
        // the box would have stayed closed.
        EXPECT_EQ(ItemText(ConfigDialog(), IDC_SPEED), "0") << "the Speed field took no key";
    });
    s.Key(t + 90, VK_RETURN);
    s.Key(t + 110, VK_ESCAPE);
    RunConfiguration(s);
    EXPECT_EQ(s.SoundRequests().size(), 2u);
}

// After the placeholder box the caret is where it was in Maximum size: a typed digit is
// added to the size, and Speed keeps its value.
TEST(ConfigDialog, TypingAfterThePlaceholderBoxGoesOnInTheSizeField) {
    Scenario s;
    uint32_t t = Tabs(s, 100, 7);  // Maximum size
    // Tabbing into an edit field selects its text, and a typed digit would replace it. End drops
    // the selection and puts the caret after 75, so that the 1 makes 751.
    s.Key(t, VK_END);
    s.Key(t + 5, VK_F1);
    s.At(t + 20, [] { EXPECT_NE(Window("Ruvadidav"), 0); });
    s.Key(t + 30, VK_RETURN);
    s.Type(t + 50, "1");
    s.At(t + 70, [] {
        EXPECT_EQ(Window("Ruvadidav"), 0);
        EXPECT_EQ(FocusedId(), IDC_MAXSIZE);
        // Above the limit of 125 but left standing, since the bounds wait for OK; Escape then
        // drops it.
        EXPECT_EQ(ItemText(ConfigDialog(), IDC_MAXSIZE), "751");
        EXPECT_EQ(ItemText(ConfigDialog(), IDC_SPEED), "0");
    });
    s.Key(t + 80, VK_ESCAPE);
    RunConfiguration(s);
}

// F1 anywhere in the dialog shows the placeholder; inside a message box or a menu it does
// nothing. Closing the box gives the focus back to the control that had it.
class ConfigHelpKey : public ::testing::TestWithParam<int> {};

// The parameter is how many Tabs move the focus first: an edit, the check box, OK, a size field.
TEST_P(ConfigHelpKey, ShowsThePlaceholder) {
    Scenario s;
    uint32_t t = Tabs(s, 100, GetParam());
    int before = 0;
    s.At(t - 1, [&] { before = FocusedId(); });
    s.Key(t, VK_F1);
    s.At(t + 20, [] { EXPECT_NE(Window("Ruvadidav"), 0); });
    s.Key(t + 25, VK_F1);  // inside the box: no second one
    s.At(t + 40, [] {
        HWND box = Window("Ruvadidav");
        EXPECT_NE(box, 0);
        EXPECT_EQ(GetActiveWindow(), box);
    });
    // One Enter has to be enough: a second box on top would leave the first one open at t + 70.
    s.Key(t + 50, VK_RETURN);
    s.At(t + 70, [&] {
        EXPECT_EQ(Window("Ruvadidav"), 0);
        EXPECT_EQ(FocusedId(), before);
    });
    s.Key(t + 80, VK_ESCAPE);
    RunConfiguration(s);
    // If nothing had the focus either time, the comparison above would be 0 with 0 and pass; this
    // rules it out.
    EXPECT_NE(before, 0);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigHelpKey, ::testing::Values(0, 1, 4, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return "Tabs" + std::to_string(info.param); });

TEST(ConfigDialog, HelpKeyInTheSystemMenuDoesNothing) {
    Scenario s;
    // Alt+Space opens the system menu. The first Escape leaves the menu and the second closes the
    // dialog.
    uint32_t t = AltKey(s, 100, VK_SPACE);
    s.Key(t + 10, VK_F1);
    s.Key(t + 20, VK_ESCAPE);
    s.At(t + 40, [] { EXPECT_EQ(Window("Ruvadidav"), 0); });
    s.Key(t + 50, VK_ESCAPE);
    RunConfiguration(s);
}

TEST(ConfigDialog, LeavesNothingAlive) {
    Scenario s;
    uint32_t t = AltKey(s, 100, 'A');
    s.Key(t + 20, VK_RETURN);
    s.Key(t + 40, VK_RETURN);
    RunConfiguration(s);
    platform::testing::LiveObjects left = s.Live();
    // Registered window classes may outlive the dialog, so they are taken out of the total; every
    // other kind of object counted must be gone.
    left.classes = 0;
    EXPECT_EQ(left.Total(), 0) << s.Live().Describe();
}

TEST(ConfigDialog, FloodsOfTabsEntersAndLongTextDoNotHang) {
    Scenario s;
    uint32_t t = 100;
    s.Type(t, std::string(5000, '7'));
    // Leaves 2 ms for each of the 5000 characters and 10 ms to spare, so t is 10110 here; the 3000
    // Tabs then bring it to 16110.
    t += 10000 + 10;
    // 3000 Tabs are 333 rounds of the 9 stops and 3 more, which ends on Password Protected, where
    // Enter presses OK.
    for (int i = 0; i < 3000; ++i, t += 2) s.Key(t, VK_TAB);
    s.At(t + 5, [] { EXPECT_NE(ConfigDialog(), 0); });
    s.Key(t + 10, VK_RETURN);
    RunConfiguration(s);
    EXPECT_LT(s.Now(), t + 100);
}

}  // namespace

namespace {

using namespace saver_test;

// Only the key counts: F1 held with Shift or Ctrl is F1 too.
class ConfigHelpKeyWithModifier : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ConfigHelpKeyWithModifier, ShowsThePlaceholderToo) {
    Scenario s;
    // F1 is pressed at 101, between the modifier going down here and coming up at 104.
    s.KeyDown(100, GetParam());
    s.Key(101, VK_F1);
    s.KeyUp(104, GetParam());
    s.At(120, [] { EXPECT_NE(Window("Ruvadidav"), 0); });
    s.Key(130, VK_RETURN);
    s.Key(150, VK_ESCAPE);
    RunConfiguration(s);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ConfigHelpKeyWithModifier, ::testing::Values(VK_SHIFT, VK_CONTROL),
                         [](const ::testing::TestParamInfo<uint16_t>& info) {
                             return info.param == VK_SHIFT ? "Shift" : "Control";
                         });

}  // namespace
