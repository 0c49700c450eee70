// Two savers that a host starts in the same second, one per monitor, would seed their
// random source from the same calendar time and draw the same picture. Under a host the
// driver's calendar clock runs ahead by a number made from the window's id, so that each
// window's saver seeds differently; the clock still counts whole seconds.
#pragma once

#include <cstdint>

namespace platform {

// A number below 65536 made from every bit of id: ids that differ only in their low 16
// bits (one client's windows, as a host's are) always give different numbers.
uint16_t WindowIdMix(uint64_t id);

}  // namespace platform
