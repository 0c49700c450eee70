// A typed character that the Windows ANSI set lacks (Cyrillic, say) cannot be given to a
// window. A window that takes characters refuses it with a beep, so that a password is
// never shorter than it looks to the user; other windows hear nothing of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/headless/HeadlessDriver.h"
#include "kernel/TaskState.h"
#include "user/edit_host.h"

using namespace controlhost;
using platform::InputEvent;
using platform::testing::Scenario;

namespace {

void Typed(uint32_t ms, InputEvent::Kind kind, uint8_t ch = 0) {
    InputEvent e;
    e.kind = kind;
    e.timeMs = ms;
    e.ch = ch;
    static_cast<platform::HeadlessDriver&>(platform::CurrentDriver()).Script(e);
}

int Beeps(const Scenario& s) {
    const std::vector<std::string>& sounds = s.SoundRequests();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [](const std::string& r) { return r.rfind("SystemDefault ", 0) == 0; }));
}

}  // namespace

TEST(UntypableCharacter, IsRefusedWithABeepWhereCharactersAreTaken) {
    struct Case {
        const char* name;
        const char* cls;
        DWORD style;
        int beeps;
        std::string text;  // what the focus window holds afterwards
    } cases[] = {
        {"password field", "edit", ES_PASSWORD | ES_AUTOHSCROLL, 2, "a1"},
        {"plain edit", "edit", ES_AUTOHSCROLL, 2, "a1"},
        {"push button", "button", BS_PUSHBUTTON, 0, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.EndAt(1000);
        std::string text;
        HWND control = 0;
        s.At(500, [&] { text = TextOf(control); });
        testbody::RunBody(s, [&] {
            control =
                MakeControl(MakeHost(), c.cls, c.cls == std::string("button") ? "OK" : "", c.style, 10, 10, 200, 24, 7);
            SetFocus(control);
            Typed(100, InputEvent::Char, 'a');
            Typed(102, InputEvent::Untypable);
            Typed(104, InputEvent::Untypable);
            Typed(106, InputEvent::Char, '1');
            Loop();
        });
        EXPECT_EQ(Beeps(s), c.beeps);
        EXPECT_EQ(text, c.text);
    }
}
