// The number that sets a host's saver's calendar clock apart from its neighbours'.
#include <gtest/gtest.h>

#include <set>

#include "drivers/x11/WindowIdMix.h"

namespace platform {
namespace {

TEST(WindowIdMix, WindowsOfOneClientAndOfTwoClientsGetNumbersOfTheirOwn) {
    std::set<uint16_t> seen;
    // One client's windows: a common base, a counter in the low bits (xscreensaver's
    // windows on two heads are two of these).
    for (uint64_t low = 1; low <= 2000; ++low) EXPECT_TRUE(seen.insert(WindowIdMix(0x1600000 + low)).second) << low;
    // Two clients' first windows differ only above the low 16 bits.
    EXPECT_NE(WindowIdMix(0x1400005), WindowIdMix(0x1600005));
    EXPECT_NE(WindowIdMix(0x200001), WindowIdMix(0x200005));
}

}  // namespace
}  // namespace platform
