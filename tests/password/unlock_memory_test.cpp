// What a wrong password leaves in the process once the unlock dialog has gone: the
// password field's buffer is zero when the platform gives it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Passwords.h"
#include "support/SaverRun.h"
#include "user/EditBuffer.h"

namespace {

using namespace saver_test;

std::vector<std::string>& GivenBack() {
    static std::vector<std::string> given;
    return given;
}

void Record(std::string_view storage) { GivenBack().emplace_back(storage); }

bool AllZero(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

}  // namespace

TEST(UnlockMemory, TheWrongPasswordIsWipedFromTheFieldOnceTheBoxIsDismissed) {
    Scenario s;
    s.WriteFile("control.ini",
                SaverSection("PWProtected=1\nSpeed=55\n") + "[ScreenSaver]\nPassword=" + EncodedText("secret") + "\n");
    platform::EditBuffer::releaseObserver = Record;
    bool fieldHeldIt = false;
    s.Key(100, 'A');
    s.Type(200, "wrong");
    s.Key(300, VK_RETURN);
    s.At(350, [&] {
        // The box is up over the unlock dialog, whose field still holds the text.
        HWND unlock = GetWindowWord(GetActiveWindow(), GWW_HWNDPARENT);
        char typed[21] = {};
        GetDlgItemText(unlock, 107, typed, sizeof typed);
        fieldHeldIt = std::string(typed) == "wrong";
        EXPECT_TRUE(GivenBack().empty());
    });
    s.Key(400, VK_RETURN);
    s.At(500, [] {
        EXPECT_EQ(GetDlgItem(GetActiveWindow(), 107), 0) << "the unlock dialog has gone";
        ASSERT_EQ(GivenBack().size(), 1u) << "the password field's buffer was given back";
        EXPECT_TRUE(AllZero(GivenBack()[0])) << "left in the field: " << GivenBack()[0].c_str();
    });
    s.EndAt(600);
    RunSaverMode(s);
    platform::EditBuffer::releaseObserver = nullptr;
    EXPECT_TRUE(fieldHeldIt);
}
