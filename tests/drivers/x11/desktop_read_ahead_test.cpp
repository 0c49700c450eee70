// Which displays the desktop's picture is read ahead for: a server on this machine only.
#include <gtest/gtest.h>

#include "drivers/x11/DesktopReadAhead.h"

namespace {

using platform::DesktopReadAhead;

TEST(DesktopReadAhead, ReadsAheadOnlyForADisplayOnThisMachine) {
    struct Case {
        const char* display;
        bool local;
    };
    const Case cases[] = {
        {":0", true},
        {":12.1", true},
        {"unix:3", true},
        {"/run/user/x11/socket:0", true},
        {"localhost:10", false},
        {"host.example:0.0", false},
        {"unixbox:0", false},
        {"nonsense", false},
        {":", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopReadAhead::IsLocal(c.display), c.local) << (c.display ? c.display : "(none)");
}

}  // namespace
