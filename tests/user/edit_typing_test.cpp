// The single-line edit driven by a scripted user: typing, the limit, the field's width,
// the editing keys and the notifications its parent gets.
#include <gtest/gtest.h>

#include "user/edit_host.h"

using namespace controlhost;
using platform::testing::Scenario;

namespace {

constexpr WORD kEditId = 104;

// A wide field, so that only the limit stops typing.
HWND WideEdit(HWND host, DWORD style = 0) {
    // The focus is set here so that the scripted keys reach this edit, and so that callbacks can
    // find it with GetFocus(). It also means that the parent has already had an EN_SETFOCUS before
    // any typing.
    HWND edit = MakeControl(host, "edit", "", WS_BORDER | style, 10, 10, 380, 24, kEditId);
    SetFocus(edit);
    return edit;
}

}  // namespace

TEST(EditTyping, PostedLimitOfTwentyKeepsTwentyCharactersAndRefusesTheNext) {
    Scenario s;
    // Twenty-five letters, a to y: the first twenty end at t, and the last five must be refused
    // without an EN_CHANGE.
    s.Type(10, "abcdefghijklmnopqrstuvwxy");
    std::string text;
    // Starts at a value that no count can have, so a callback that did not run shows up as a
    // failure.
    int changes = -1;
    s.At(500, [&] {
        text = TextOf(GetFocus());
        changes = CountOf(EN_CHANGE);
    });
    s.EndAt(600);
    testbody::RunBody(s, [] {
        HWND host = MakeHost();
        HWND edit = WideEdit(host);
        // Posted, as the password dialogs do: it takes effect once the loop runs.
        PostMessage(edit, EM_LIMITTEXT, 20, 0);
        Loop();
    });
    EXPECT_EQ(text, "abcdefghijklmnopqrst");
    EXPECT_EQ(changes, 20) << "one EN_CHANGE for each character taken, none for a refused one";
}

TEST(EditTyping, EditingKeysTable) {
    // Shift is held for this one key only. A case that extends a selection over several keys
    // presses and releases it anew for each step.
    struct Step {
        uint16_t vk;
        bool shift;
    };
    struct Case {
        const char* name;
        const char* typed;
        std::vector<Step> steps;
        const char* after;  // typed once the steps are done
        const char* expected;
    };
    // The last case shows what an unshifted arrow does to a selection. With "abcd" and the caret
    // at 4, Shift+Left selects "d" and moves the caret to 3. Left then drops the selection and
    // still moves one place, to 2, so X gives "abXcd". Merely collapsing to the selection's left
    // edge would give "abcXd".
    const Case cases[] = {
        {"backspace at end", "abc", {{VK_BACK, false}}, "", "ab"},
        {"backspace at start does nothing", "abc", {{VK_HOME, false}, {VK_BACK, false}}, "", "abc"},
        {"delete at start", "abc", {{VK_HOME, false}, {VK_DELETE, false}}, "", "bc"},
        {"delete at end does nothing", "abc", {{VK_DELETE, false}}, "", "abc"},
        {"left then insert", "abc", {{VK_LEFT, false}}, "X", "abXc"},
        {"home then insert", "abc", {{VK_HOME, false}}, "X", "Xabc"},
        {"end then insert", "abc", {{VK_HOME, false}, {VK_END, false}}, "X", "abcX"},
        {"right stops at end", "ab", {{VK_RIGHT, false}, {VK_RIGHT, false}}, "X", "abX"},
        {"left stops at start", "ab", {{VK_LEFT, false}, {VK_LEFT, false}, {VK_LEFT, false}}, "X", "Xab"},
        {"shift+left selects, typing replaces", "abcd", {{VK_LEFT, true}, {VK_LEFT, true}}, "X", "abX"},
        {"shift+home selects all, delete clears", "abcd", {{VK_HOME, true}, {VK_DELETE, false}}, "", ""},
        {"selection then backspace", "abcd", {{VK_HOME, false}, {VK_RIGHT, true}, {VK_BACK, false}}, "", "bcd"},
        {"shift+end from middle", "abcd", {{VK_LEFT, false}, {VK_LEFT, false}, {VK_END, true}}, "Z", "abZ"},
        {"arrow without shift drops the selection", "abcd", {{VK_LEFT, true}, {VK_LEFT, false}}, "X", "abXcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.Type(10, c.typed);
        // The steps begin well after the typing at 10 and are 10 apart: Shift goes down at t, the
        // key follows at t + 1, and Shift comes up at t + 3, before the next step. With two steps
        // t ends at 220, so the closing text is typed from 230, the field is read at 420 and the
        // scenario ends at 520.
        uint32_t t = 200;
        for (const Step& step : c.steps) {
            if (step.shift) s.KeyDown(t, VK_SHIFT);
            s.Key(t + 1, step.vk);
            if (step.shift) s.KeyUp(t + 3, VK_SHIFT);
            t += 10;
        }
        s.Type(t + 10, c.after);
        std::string text;
        s.At(t + 200, [&] { text = TextOf(GetFocus()); });
        s.EndAt(t + 300);
        testbody::RunBody(s, [] {
            WideEdit(MakeHost());
            Loop();
        });
        EXPECT_EQ(text, c.expected);
    }
}

TEST(EditTyping, NotificationsReachTheParentWithTheIdAndTheControl) {
    Scenario s;
    s.Type(10, "a");
    HWND edit = 0, other = 0;
    // Moving the focus to the button is what makes the edit send EN_KILLFOCUS.
    s.At(100, [&] { SetFocus(other); });
    std::vector<Notification> got;
    // The list is copied while the windows are still up, so nothing sent when the scenario ends
    // can add to the three expected entries.
    s.At(200, [&] { got = Notifications(); });
    s.EndAt(300);
    testbody::RunBody(s, [&] {
        HWND host = MakeHost();
        other = MakeControl(host, "button", "Other", BS_PUSHBUTTON, 10, 100, 60, 20, 1);
        edit = WideEdit(host);
        Loop();
    });
    // The expected order follows the script: the focus set before the loop, the one letter typed,
    // then the focus given to the button. The button itself must add nothing to the list.
    ASSERT_EQ(got.size(), 3u);
    const WORD codes[] = {EN_SETFOCUS, EN_CHANGE, EN_KILLFOCUS};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].id, kEditId);
        EXPECT_EQ(got[i].control, edit);
        EXPECT_EQ(got[i].code, codes[i]);
    }
}

TEST(EditTyping, EachChangeIsSentWithTheNewTextAlreadyInPlace) {
    // The change-password dialog reads the field in its rule and enables the others at once.
    Scenario s;
    s.Type(10, "ab");
    s.Key(50, VK_BACK);
    std::vector<std::string> texts;
    s.At(200, [&] {
        // Each entry carries the text as it was when the parent received the message. Reading the
        // field now would give only the final "a" and could not show what it held at each change.
        for (const Notification& n : Notifications())
            if (n.code == EN_CHANGE) texts.push_back(n.text);
    });
    s.EndAt(300);
    testbody::RunBody(s, [] {
        WideEdit(MakeHost());
        Loop();
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "ab", "a"}));
}

TEST(EditTyping, ClickPlacesTheCaretAtTheNearestGap) {
    Scenario s;
    s.Type(10, "abcd");
    // The field spans x from 10 to 390 and y from 10 to 34, and the host sits at (0, 0), so these
    // screen coordinates fall inside it. The first click puts the caret before "a", giving
    // "Xabcd". The second, at 385, is beyond the last letter and puts it at the end, so Y comes
    // last.
    s.MoveTo(100, 12, 20);  // just inside the left edge of the field
    s.Click(110, platform::testing::Button::Left);
    s.Type(150, "X");
    s.MoveTo(200, 385, 20);  // far right, past the text
    s.Click(210, platform::testing::Button::Left);
    s.Type(250, "Y");
    std::string text;
    s.At(400, [&] { text = TextOf(GetFocus()); });
    s.EndAt(500);
    testbody::RunBody(s, [] {
        WideEdit(MakeHost());
        Loop();
    });
    EXPECT_EQ(text, "XabcdY");
}
